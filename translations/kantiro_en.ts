<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>FileDialogs</name>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Lieder</source>
        <extracomment>Lied = song; Audiodatei = audio file</extracomment>
        <translation>Songs</translation>
    </message>
    <message>
        <source>Midi Dateien</source>
        <translation>MIDI files</translation>
    </message>
    <message>
        <source>Audiodateien</source>
        <translation>Audio files</translation>
    </message>
</context>
<context>
    <name>LyricsPrinter</name>
    <message>
        <source>Seite %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>MultiFileForm</name>
    <message>
        <source> Öffnen und gleich Speichern (Multi Mode)</source>
        <translation> Open and Save at Once (Multi Mode)</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>Die Sicherungskopie für die Wiederherstellung fehlt: %1</source>
        <translation>The backup copy for recovery is missing: %1</translation>
    </message>
</context>
<context>
    <name>SetListPanel</name>
    <message>
        <source>%1 (%2 %)</source>
        <extracomment>a song&apos;s tempo as played, and the percentage of its own tempo</extracomment>
        <translation>%1 (%2%)</translation>
    </message>
</context>
<context>
    <name>StageFrame</name>
    <message>
        <source>Nächster Titel: %1</source>
        <translation>Next song: %1</translation>
    </message>
</context>
<context>
    <name>TMessages</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Speichern</source>
        <extracomment>Speichern / Verwerfen / Abbrechen = Save / Discard / Cancel</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TBandViewOptionsPage</name>
    <message>
        <source> Bandansicht </source>
        <translation> Band view </translation>
    </message>
    <message>
        <source>Bandansicht einschalten</source>
        <translation>Turn on the band view</translation>
    </message>
    <message>
        <source>Text und Akkorde live im Browser jedes Handys und Tablets der Band</source>
        <translation>Lyrics and chords live in the browser of every phone and tablet in the band</translation>
    </message>
    <message>
        <source>Alle Netzwerkverbindungen</source>
        <translation>All network connections</translation>
    </message>
    <message>
        <source>127.0.0.1 (nur dieser Rechner)</source>
        <translation>127.0.0.1 (this computer only)</translation>
    </message>
    <message>
        <source>Fernbedienung erlauben</source>
        <translation>Allow remote control</translation>
    </message>
    <message>
        <source>Die Seite zeigt dann Play, Stop und die Tasten für den nächsten und vorherigen Titel</source>
        <translation>The page then shows Play, Stop and the buttons for the next and previous song</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source> Zugang </source>
        <translation> Access </translation>
    </message>
    <message>
        <source>Neuen Schlüssel erzeugen</source>
        <translation>Make a new key</translation>
    </message>
    <message>
        <source>Alte Links funktionieren danach sofort nicht mehr</source>
        <translation>Old links stop working at once</translation>
    </message>
    <message>
        <source>Link kopieren</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Schlüssel</source>
        <translation>Access key</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>(Bandansicht ausgeschaltet)</source>
        <translation>(band view is off)</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TEditTempoForm</name>
    <message>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Tempo des Liedes beim Öffnen (Schläge pro Minute)</source>
        <translation>The song&apos;s tempo as opened (beats per minute)</translation>
    </message>
    <message>
        <source>Änderung in Schlägen pro Minute</source>
        <translation>Change in beats per minute</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tempo in Prozent des Originals, die Tonhöhe bleibt</source>
        <translation>Tempo in percent of the original; the pitch stays</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TEditTransposeForm</name>
    <message>
        <source> Transponierung</source>
        <translation> Transpose</translation>
    </message>
    <message>
        <source>Transponierung:</source>
        <translation>Transpose:</translation>
    </message>
    <message>
        <source>Halbtöne nach oben (+) oder unten (-)</source>
        <translation>Semitones up (+) or down (-)</translation>
    </message>
    <message>
        <source>Intelligent</source>
        <translation>Intelligent</translation>
    </message>
    <message>
        <source>Jeden Midi-Kanal in seine eigene Lage falten, Bässe nie unter Note 28</source>
        <translation>Fold each MIDI channel into its own range, basses never below note 28</translation>
    </message>
    <message>
        <source>Mode %1</source>
        <translation>Mode %1</translation>
    </message>
    <message>
        <source>nur Lyrics</source>
        <translation>lyrics only</translation>
    </message>
    <message>
        <source>Nur die Akkordzeilen transponieren, die Musik bleibt, wie sie ist</source>
        <translation>Transpose only the chord lines; the music stays as it is</translation>
    </message>
    <message>
        <source>Zieltonart:</source>
        <translation>Target key:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TInfoForm</name>
    <message>
        <source>Info über Kantiro 4</source>
        <translation>About Kantiro 4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Midi-Dateien für den Live-Einsatz mit Liedtexten vorbereiten:
Text laden, live timen, transponieren, spielen.</source>
        <translation>Prepare MIDI files for live performance with lyrics:
load the lyrics, time them live, transpose, play.</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TLyricsOffsetForm</name>
    <message>
        <source> Versatz: 0 ms</source>
        <extracomment>Versatz = offset (the lyrics shown earlier or later than the music)</extracomment>
        <translation> Offset: 0 ms</translation>
    </message>
    <message>
        <source>Nach rechts kommen die Lyrics früher, nach links später</source>
        <translation>To the right the lyrics come earlier, to the left later</translation>
    </message>
    <message>
        <source>Bereich (+/-)</source>
        <translation>Range (+/-)</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Schliessen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Lyrics-Versatz: %1 ms</source>
        <translation>Lyrics offset: %1 ms</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TMainForm</name>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Rec</source>
        <translation>Rec</translation>
    </message>
    <message>
        <source>Lyrics zeitlich verschieben</source>
        <translation>Shift lyrics in time</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Rew</source>
        <translation>Rew</translation>
    </message>
    <message>
        <source>Frwd</source>
        <translation>Frwd</translation>
    </message>
    <message>
        <source>Wiedergabe (P, Enter)</source>
        <translation>Play (P, Enter)</translation>
    </message>
    <message>
        <source>Stop; noch einmal: zurück zum Anfang (S, Ziffernblock 0)</source>
        <translation>Stop; again: back to the start (S, keypad 0)</translation>
    </message>
    <message>
        <source>Zurückspulen, solange gedrückt (Bild ab, Ziffernblock −; schneller mit Umschalt oder Strg)</source>
        <translation>Rewind while held (Page Down, keypad −; faster with Shift or Ctrl)</translation>
    </message>
    <message>
        <source>Vorspulen, solange gedrückt (Bild auf, Ziffernblock +; schneller mit Umschalt oder Strg)</source>
        <translation>Fast-forward while held (Page Up, keypad +; faster with Shift or Ctrl)</translation>
    </message>
    <message>
        <source>Zeilen live timen: Leertaste zu Beginn jeder gesungenen Zeile (Ziffernblock *)</source>
        <extracomment>a capture: the lines are timed live by tapping</extracomment>
        <translation>Time the lines live: Space at the start of each sung line (keypad *)</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Lautstärke des Software-Synthesizers</source>
        <translation>Volume of the software synthesizer</translation>
    </message>
    <message>
        <source>Hier den Liedtext eingeben oder über „Text“ › „Laden“ laden.</source>
        <translation>Type the lyrics here or load them with “Lyrics” › “Load”.</translation>
    </message>
    <message>
        <source> Datei </source>
        <extracomment>menu bar: Datei = File, Text = Lyrics, Bearbeiten = Edit, Einstellungen = Options, Hilfe = Help; the spaces around stay</extracomment>
        <translation> File </translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Zuletzt verwendet</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Öffnen und gleich speichern</source>
        <translation>Open and save at once</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source> Text </source>
        <extracomment>the menu of the lyrics (Liedtext, Text = lyrics)</extracomment>
        <translation> Lyrics </translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Speichern unter ...</source>
        <translation>Save as ...</translation>
    </message>
    <message>
        <source>Drucken / Vorschau</source>
        <translation>Print / preview</translation>
    </message>
    <message>
        <source>DKE importieren</source>
        <translation>Import DKE</translation>
    </message>
    <message>
        <source>DKE exportieren</source>
        <translation>Export DKE</translation>
    </message>
    <message>
        <source>LRC importieren</source>
        <translation>Import LRC</translation>
    </message>
    <message>
        <source>LRC exportieren</source>
        <translation>Export LRC</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Bearbeiten mit MTC</source>
        <extracomment>editing the lyrics with each line&apos;s time stamp (MTC)</extracomment>
        <translation>Edit with MTC</translation>
    </message>
    <message>
        <source>Bearbeitung abbrechen</source>
        <translation>Cancel editing</translation>
    </message>
    <message>
        <source>Akkordzeilen entfernen</source>
        <extracomment>Akkordzeile = chord line</extracomment>
        <translation>Remove chord lines</translation>
    </message>
    <message>
        <source>Leere Akkordzeilen einfügen</source>
        <translation>Insert empty chord lines</translation>
    </message>
    <message>
        <source>Satzzeichen entfernen</source>
        <translation>Remove punctuation</translation>
    </message>
    <message>
        <source>Zeiten aus der Melodie vorschlagen ...</source>
        <translation>Suggest timing from the melody ...</translation>
    </message>
    <message>
        <source>Schrift auswählen</source>
        <translation>Choose font</translation>
    </message>
    <message>
        <source> Bearbeiten </source>
        <translation> Edit </translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <extracomment>Rückgängig / Wiederholen = Undo / Redo</extracomment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Transponierung</source>
        <extracomment>Transponierung = transpose (the song&apos;s key)</extracomment>
        <translation>Transpose</translation>
    </message>
    <message>
        <source> Einstellungen </source>
        <translation> Options </translation>
    </message>
    <message>
        <source> Hilfe </source>
        <translation> Help </translation>
    </message>
    <message>
        <source>Bedienungsanleitung</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Info über Kantiro 4</source>
        <translation>About Kantiro 4</translation>
    </message>
    <message>
        <source> Styles </source>
        <translation> Styles </translation>
    </message>
    <message>
        <source>Dunkel</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Hell</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Bitte nicht während der Wiedergabe oder Aufnahme!</source>
        <extracomment>Wiedergabe = playback; Aufnahme = capture (timing the lines by tapping)</extracomment>
        <translation>Not while playing or capturing, please!</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>Datei &quot;%1&quot; nicht gefunden!</source>
        <translation>File &quot;%1&quot; not found!</translation>
    </message>
    <message>
        <source>Unbekannter Fehler beim Aufruf der Datei &quot;%1&quot;</source>
        <translation>Unknown error opening the file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Bandansicht: %1</source>
        <translation>Band view: %1</translation>
    </message>
    <message>
        <source>Bandansicht</source>
        <translation>Band view</translation>
    </message>
    <message>
        <source>Originaltonart</source>
        <translation>Original key</translation>
    </message>
    <message>
        <source>Tonart: %1</source>
        <translation>Key: %1</translation>
    </message>
    <message>
        <source>Zum Folgen zuerst unter „Einstellungen“ › „Fernsteuerung“ einen Midi-Eingang wählen.</source>
        <translation>To follow, first choose a MIDI input under “Options” › “Remote control”.</translation>
    </message>
    <message>
        <source>Kantiro 4 folgt dem externen Player am Midi-Eingang.</source>
        <translation>Kantiro 4 follows the external player at the MIDI input.</translation>
    </message>
    <message>
        <source>Die Änderungen an &quot;%1&quot; lassen sich nicht sichern: der Titel bleibt.</source>
        <translation>The changes to &quot;%1&quot; cannot be kept safe: the song stays.</translation>
    </message>
    <message>
        <source>Änderungen an &quot;%1&quot; speichern?</source>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; lässt sich nicht als Lied öffnen: %2</source>
        <translation>&quot;%1&quot; cannot be opened as a song: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Midi-Datei: %2</source>
        <translation>&quot;%1&quot; is not a MIDI file: %2</translation>
    </message>
    <message>
        <source>Rückgängig: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Wiederholen: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Tempo: %1</source>
        <translation>Tempo: %1</translation>
    </message>
    <message>
        <source>Rückgängig gemacht.</source>
        <translation>Undone.</translation>
    </message>
    <message>
        <source>Wiederholt.</source>
        <translation>Redone.</translation>
    </message>
    <message>
        <source>Bearbeitung beenden</source>
        <translation>Finish editing</translation>
    </message>
    <message>
        <source> Datei laden</source>
        <translation> Open file</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Dies ist kein unterstützter Dateityp!</source>
        <translation>This type of file is not supported!</translation>
    </message>
    <message>
        <source>Kein gleichmäßiger Takt gefunden: gezählt wird mit 120 pro Minute.</source>
        <translation>No steady beat found: counting at 120 per minute.</translation>
    </message>
    <message>
        <source> Bühne </source>
        <extracomment>Bühne = stage; Bühnenansicht = stage view; Bandansicht = band view</extracomment>
        <translation> Stage </translation>
    </message>
    <message>
        <source>Bühnenansicht</source>
        <translation>Stage view</translation>
    </message>
    <message>
        <source>Link der Bandansicht zeigen</source>
        <translation>Show the band view link</translation>
    </message>
    <message>
        <source>Tonart höher</source>
        <extracomment>the evening&apos;s key: Tonart höher / tiefer = Key up / Key down, Originaltonart = Original key</extracomment>
        <translation>Key up</translation>
    </message>
    <message>
        <source>Tonart tiefer</source>
        <translation>Key down</translation>
    </message>
    <message>
        <source>Setliste öffnen ...</source>
        <extracomment>Setliste = set list; Titel (in a set list) = song</extracomment>
        <translation>Open set list ...</translation>
    </message>
    <message>
        <source>Setliste speichern</source>
        <translation>Save set list</translation>
    </message>
    <message>
        <source>Setliste speichern unter ...</source>
        <translation>Save set list as ...</translation>
    </message>
    <message>
        <source>Titel zur Setliste hinzufügen</source>
        <translation>Add song to set list</translation>
    </message>
    <message>
        <source>Nächster Titel</source>
        <translation>Next song</translation>
    </message>
    <message>
        <source>Vorheriger Titel</source>
        <translation>Previous song</translation>
    </message>
    <message>
        <source>Externem Player folgen</source>
        <translation>Follow external player</translation>
    </message>
    <message>
        <source>Setliste drucken ...</source>
        <translation>Print set list ...</translation>
    </message>
    <message>
        <source>Bearbeitung mit MTC beenden</source>
        <translation>Finish editing with MTC</translation>
    </message>
    <message>
        <source>Text laden</source>
        <translation>Load lyrics</translation>
    </message>
    <message>
        <source>Alle</source>
        <extracomment>the filter of every lyrics file the program reads</extracomment>
        <translation>All</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Es werden nur die im Zeilö vorhandene Schriften unterstützt!<byte value="xd"/>
Bitte unter &quot;Einstellungen/Lyrics/Zeilö/Schriftart und Schriftgröße&quot; ändern.</source>
        <translation>Only the fonts the Zeilö has are supported!<byte value="xd"/>
Please change the font under &quot;Options/Lyrics/Zeilö/Font and font size&quot;.</translation>
    </message>
    <message>
        <source> Vorschau</source>
        <translation> Preview</translation>
    </message>
    <message>
        <source>DKE-Files</source>
        <translation>DKE files</translation>
    </message>
    <message>
        <source>LRC-Dateien</source>
        <translation>LRC files</translation>
    </message>
    <message>
        <source>DKE-Datei laden</source>
        <translation>Load DKE file</translation>
    </message>
    <message>
        <source>LRC-Datei laden</source>
        <translation>Load LRC file</translation>
    </message>
    <message>
        <source> Text speichern</source>
        <translation> Save lyrics</translation>
    </message>
    <message>
        <source>Textdateien</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Midi Format 0 (*.mid)</source>
        <translation>MIDI format 0 (*.mid)</translation>
    </message>
    <message>
        <source>Midi Format 1 (*.mid)</source>
        <translation>MIDI format 1 (*.mid)</translation>
    </message>
    <message>
        <source> Datei speichern</source>
        <translation> Save file</translation>
    </message>
    <message>
        <source>Sie haben keine Midi-Schnittstelle in Ihrem Computer!<byte value="xd"/>
Es ist keine Midi-Ausgabe möglich!</source>
        <translation>There is no MIDI interface in your computer!<byte value="xd"/>
MIDI output is not possible!</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TMelodyTimingForm</name>
    <message>
        <source>ohne Namen</source>
        <translation>unnamed</translation>
    </message>
    <message>
        <source>Spur %1, Kanal %2: %3, %4 Noten</source>
        <translation>Track %1, channel %2: %3, %4 notes</translation>
    </message>
    <message>
        <source>Zeiten aus der Melodie vorschlagen</source>
        <translation>Suggest timing from the melody</translation>
    </message>
    <message>
        <source>Melodie:</source>
        <translation>Melody:</translation>
    </message>
    <message>
        <source>Das Lied hat keine Stimme, der der Text folgen könnte: die Zeilen werden nach ihren Silben über das Lied verteilt.</source>
        <translation>The song has no part the lyrics could follow: the lines are spread over the song by their syllables.</translation>
    </message>
    <message>
        <source>Jede gesungene Zeile kommt auf den Ton ihrer ersten Silbe. Danach lassen sich einzelne Zeilen wie gewohnt mit der Aufnahme korrigieren.</source>
        <translation>Each sung line goes on the note of its first syllable. Single lines can then be corrected with a capture as usual.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TMultiFileForm</name>
    <message>
        <source>Hauptverzeichniss:</source>
        <translation>Main folder:</translation>
    </message>
    <message>
        <source>Doppelklick: alle Lieder nacheinander abspielen; während der Wiedergabe: weiter zum nächsten Lied</source>
        <translation>Double-click: play every song in turn; while playing: on to the next song</translation>
    </message>
    <message>
        <source>&quot;Non-LeadSheets&quot;</source>
        <translation>&quot;Non-LeadSheets&quot;</translation>
    </message>
    <message>
        <source>Doppelklick: Lieder ohne Akkordzeilen nach _NonLS kopieren</source>
        <translation>Double-click: copy the songs without chord lines to _NonLS</translation>
    </message>
    <message>
        <source>Sysex auf Spur 1</source>
        <translation>SysEx to track 1</translation>
    </message>
    <message>
        <source>Ordner mit den Midi-Dateien</source>
        <translation>Folder with the MIDI files</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Jedes Lied öffnen und im eigenen Format speichern</source>
        <translation>Open every song and save it in the program&apos;s own format</translation>
    </message>
    <message>
        <source>Convert to F1</source>
        <translation>Convert to F1</translation>
    </message>
    <message>
        <source>Convert to F0</source>
        <translation>Convert to F0</translation>
    </message>
    <message>
        <source>Schliessen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einlesen des Verzeichniss: %1</source>
        <translation>Reading the folder: %1</translation>
    </message>
    <message>
        <source>Das Verzeichniss %1 konnte nicht erstellt werden!</source>
        <translation>The folder %1 could not be created!</translation>
    </message>
    <message>
        <source>Dateien werden wiedergeben.</source>
        <translation>Playing the files.</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TOptionsForm</name>
    <message>
        <source> Einstellungen</source>
        <translation> Options</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Stichwörter</source>
        <extracomment>Stichwörter = keywords (words the program looks for in the lyrics)</extracomment>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Bühne</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Fernsteuerung</source>
        <extracomment>Fernsteuerung = remote control (foot pedals, MIDI controllers)</extracomment>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>Bandansicht</source>
        <translation>Band view</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> Optionen </source>
        <translation> Options </translation>
    </message>
    <message>
        <source>Akkorde in deutscher Schreibweise</source>
        <translation>Chords in German notation (H for B)</translation>
    </message>
    <message>
        <source>Software-Synthesizer verwenden</source>
        <translation>Use the software synthesizer</translation>
    </message>
    <message>
        <source>Unterstützung für den Tonhaus Zeilö</source>
        <translation>Support for the Tonhaus Zeilö</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>System</source>
        <extracomment>the language of the desktop</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>Wirkt ab dem nächsten Start.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source> MIDI Ausgabe </source>
        <extracomment>MIDI Ausgabe = MIDI output</extracomment>
        <translation> MIDI output </translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Midi-Treiber immer offen halten</source>
        <translation>Always keep the MIDI driver open</translation>
    </message>
    <message>
        <source>SoundFont</source>
        <translation>SoundFont</translation>
    </message>
    <message>
        <source>SoundFont für den Software-Synthesizer wählen</source>
        <translation>Choose the SoundFont for the software synthesizer</translation>
    </message>
    <message>
        <source> Audiodateien </source>
        <translation> Audio files </translation>
    </message>
    <message>
        <source>Gleich laut abspielen, Ziel:</source>
        <translation>Play at equal loudness, target:</translation>
    </message>
    <message>
        <source>Jede Audiodatei wird auf dieselbe Lautheit (EBU R128) gebracht, ohne zu übersteuern</source>
        <translation>Every audio file is brought to the same loudness (EBU R128) without clipping</translation>
    </message>
    <message>
        <source>Tonart und Tempo mit weniger Rechenzeit ändern</source>
        <translation>Change key and tempo with less computing power</translation>
    </message>
    <message>
        <source>Für langsame Rechner: etwas weniger Klangqualität bei geänderter Tonart</source>
        <translation>For slow computers: slightly lower sound quality when the key is changed</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source> Texte in Akkordzeilen: (für Transponierung) </source>
        <translation> Words in chord lines: (for transposing) </translation>
    </message>
    <message>
        <source> Texte zum überspringen: (beim Durchsteppen) </source>
        <translation> Lines to skip: (when stepping through) </translation>
    </message>
    <message>
        <source> Bühnenansicht </source>
        <translation> Stage view </translation>
    </message>
    <message>
        <source>Hell (dunkle Schrift auf Weiß)</source>
        <translation>Light (dark text on white)</translation>
    </message>
    <message>
        <source>Sonst helle Schrift auf Schwarz, wie auf einer dunklen Bühne</source>
        <translation>Otherwise light text on black, as on a dark stage</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Display Invers</source>
        <translation>Inverted display</translation>
    </message>
    <message>
        <source>Anzeige am Zeilö</source>
        <translation>Show on the Zeilö</translation>
    </message>
    <message>
        <source>Lyrics vorziehen (ms):</source>
        <translation>Lyrics early by (ms):</translation>
    </message>
    <message>
        <source>Commando-Controller:</source>
        <translation>Command controller:</translation>
    </message>
    <message>
        <source>Midi Kanal:</source>
        <translation>MIDI channel:</translation>
    </message>
    <message>
        <source>Schriftart:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Schriftgrösse:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>Abstand zwischen Befehle (Ticks):</source>
        <translation>Gap between commands (ticks):</translation>
    </message>
    <message>
        <source>Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 verwendet.</source>
        <translation>Kantiro 4 uses the software synthesizer after a restart.</translation>
    </message>
    <message>
        <source>Der Software-Synthesizer wird nach einem Neustart vom Kantiro 4 nicht mehr verwendet.</source>
        <translation>Kantiro 4 no longer uses the software synthesizer after a restart.</translation>
    </message>
    <message>
        <source>(keine gefunden)</source>
        <translation>(none found)</translation>
    </message>
    <message>
        <source>SoundFont wählen</source>
        <translation>Choose SoundFont</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TRecoveryForm</name>
    <message>
        <source>Wiederherstellen</source>
        <extracomment>Wiederherstellung = recovery of unsaved changes after a crash</extracomment>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Diese Lieder hatten beim letzten Ende des Programms ungespeicherte Änderungen. Die Originaldateien sind unverändert.</source>
        <translation>These songs had unsaved changes when the program last ended. The original files are unchanged.</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Später</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>dd.MM.yyyy HH:mm</source>
        <extracomment>date and time of the last change (QDateTime format)</extracomment>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>%1 – geändert %2</source>
        <translation>%1 – changed %2</translation>
    </message>
    <message>
        <source>%1 – nicht lesbar: %2</source>
        <translation>%1 – unreadable: %2</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TRemoteOptionsPage</name>
    <message>
        <source>Lernen</source>
        <translation>Learn</translation>
    </message>
    <message>
        <source>Warte ...</source>
        <translation>Waiting ...</translation>
    </message>
    <message>
        <source>Taste lernen</source>
        <extracomment>learn which key of the computer keyboard triggers the action</extracomment>
        <translation>Learn key</translation>
    </message>
    <message>
        <source> Midi-Eingang </source>
        <translation> MIDI input </translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Kanal %1</source>
        <translation>Channel %1</translation>
    </message>
    <message>
        <source>jeder Kanal</source>
        <translation>any channel</translation>
    </message>
    <message>
        <source>Programmwechsel (Programm 1 = Eintrag 1, mit Bank Select um 128 weiter) wählen den Titel der Setliste. Spielt das Gerät, dem gefolgt wird, selbst Programmwechsel, hier seinen Kanal ausnehmen.</source>
        <translation>Program changes (program 1 = entry 1, with Bank Select 128 further on) choose the song of the set list. If the device being followed sends program changes itself, leave its channel out here.</translation>
    </message>
    <message>
        <source>Externem Player folgen (Midi-Clock oder MTC)</source>
        <translation>Follow external player (MIDI clock or MTC)</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Programmwechsel wählt den Titel</source>
        <translation>Program change chooses the song</translation>
    </message>
    <message>
        <source>Aktion</source>
        <extracomment>Taste = a key of the computer keyboard; Midi-Meldung = MIDI message</extracomment>
        <translation>Action</translation>
    </message>
    <message>
        <source>Midi-Meldung</source>
        <translation>MIDI message</translation>
    </message>
    <message>
        <source>Jeder Wert löst aus</source>
        <translation>Any value triggers</translation>
    </message>
    <message>
        <source>Taste</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Für Pedale, die je Tritt abwechselnd 0 und 127 senden</source>
        <translation>For pedals that send 0 and 127 by turns with each press</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Taste löschen</source>
        <translation>Clear key</translation>
    </message>
    <message>
        <source>Kanal 16, Controller 127</source>
        <extracomment>the widest learnt MIDI message the column shows</extracomment>
        <translation>Channel 16, controller 127</translation>
    </message>
    <message>
        <source>Strg+Umschalt+Bild ab</source>
        <extracomment>the widest learnt key the column shows, as the keyboard names it</extracomment>
        <translation>Ctrl+Shift+PgDown</translation>
    </message>
    <message>
        <source>(keiner)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (nicht da)</source>
        <translation>%1 (not connected)</translation>
    </message>
    <message>
        <source>Der Midi-Eingang &quot;%1&quot; ist nicht da; er wird geöffnet, sobald er wiederkommt.</source>
        <translation>The MIDI input &quot;%1&quot; is not connected; it opens as soon as it is back.</translation>
    </message>
    <message>
        <source>Jetzt das Pedal treten oder die Taste des Geräts drücken ...</source>
        <translation>Now press the pedal or the button on the device ...</translation>
    </message>
    <message>
        <source>Es ist kein Midi-Eingang offen: gelernt wird, sobald oben einer gewählt ist und etwas sendet.</source>
        <translation>No MIDI input is open: learning starts as soon as one is chosen above and sends something.</translation>
    </message>
    <message>
        <source>Jetzt die Taste drücken (oder den Seitenwender treten) ...</source>
        <translation>Now press the key (or the page turner) ...</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TSetListNavigator</name>
    <message>
        <source>Setliste öffnen</source>
        <translation>Open set list</translation>
    </message>
    <message>
        <source>Setlisten</source>
        <translation>Set lists</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Änderungen an der Setliste &quot;%1&quot; speichern?</source>
        <translation>Save the changes to the set list &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Änderungen an &quot;%1&quot; speichern?</source>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Setliste</source>
        <translation>Set list</translation>
    </message>
    <message>
        <source>Setliste speichern unter</source>
        <translation>Save set list as</translation>
    </message>
    <message>
        <source> Vorschau</source>
        <translation> Preview</translation>
    </message>
    <message>
        <source>Kein weiterer Titel in der Setliste.</source>
        <translation>No further song in the set list.</translation>
    </message>
    <message>
        <source>Kein vorheriger Titel in der Setliste.</source>
        <translation>No previous song in the set list.</translation>
    </message>
    <message>
        <source>Nochmal drücken: nächster Titel %1</source>
        <translation>Press again: next song %1</translation>
    </message>
    <message>
        <source>Nochmal drücken: vorheriger Titel %1</source>
        <translation>Press again: previous song %1</translation>
    </message>
    <message>
        <source>Übersprungen: %1</source>
        <translation>Skipped: %1</translation>
    </message>
    <message>
        <source>Keine Midi-Datei</source>
        <translation>Not a MIDI file</translation>
    </message>
    <message>
        <source>Die Datei fehlt.</source>
        <translation>The file is missing.</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TSetListPanel</name>
    <message>
        <source>Setliste</source>
        <translation>Set list</translation>
    </message>
    <message>
        <source>Nr.</source>
        <extracomment>the columns of the set list: number, song title, length, tempo, key, lyric lines</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Tonart</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Setliste – %1</source>
        <translation>Set list – %1</translation>
    </message>
    <message>
        <source>Keine Titel – Lieder hierher ziehen oder über „Bühne“ hinzufügen.</source>
        <translation>No songs – drag songs here or add them from “Stage”.</translation>
    </message>
    <message numerus="yes">
        <source>%n Titel, Gesamtlänge %1</source>
        <translation>
            <numerusform>%n song, total length %1</numerusform>
            <numerusform>%n songs, total length %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Tonart höher  (+)</source>
        <translation>Key up  (+)</translation>
    </message>
    <message>
        <source>Tonart tiefer  (−)</source>
        <translation>Key down  (−)</translation>
    </message>
    <message>
        <source>Originaltonart</source>
        <translation>Original key</translation>
    </message>
    <message>
        <source>Schneller  (Strg +)</source>
        <translation>Faster  (Ctrl +)</translation>
    </message>
    <message>
        <source>Langsamer  (Strg −)</source>
        <translation>Slower  (Ctrl −)</translation>
    </message>
    <message>
        <source>Originaltempo</source>
        <translation>Original tempo</translation>
    </message>
    <message>
        <source>Gesamtlänge: %1</source>
        <translation>Total length: %1</translation>
    </message>
</context>
<context>
    <name>kantiro::gui::TStageForm</name>
    <message>
        <source>Bühnenansicht</source>
        <translation>Stage view</translation>
    </message>
</context>
</TS>
