<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AudioDevices</name>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Kein Audiogerät gefunden</source>
        <translation>No audio device found</translation>
    </message>
    <message>
        <source>Ungültiges Audiogerät</source>
        <translation>Invalid audio device</translation>
    </message>
    <message>
        <source>Zu wenig Speicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Ungültiger Parameter</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <source>Ungültiger Aufruf</source>
        <translation>Invalid call</translation>
    </message>
    <message>
        <source>Treiberfehler</source>
        <translation>Driver error</translation>
    </message>
    <message>
        <source>Systemfehler</source>
        <translation>System error</translation>
    </message>
    <message>
        <source>Thread-Fehler</source>
        <translation>Thread error</translation>
    </message>
    <message>
        <source>Unbekannter Fehler: %1</source>
        <translation>Unknown error: %1</translation>
    </message>
    <message>
        <source>Fehler &quot;%1&quot;</source>
        <translation>Error &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>AudioFile</name>
    <message>
        <source>%1:%2:%3 Stunden</source>
        <translation>%1:%2:%3 hours</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist leer.</source>
        <translation>The file &quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; ist in einer Kodierung gespeichert, die sich nicht lesen lässt.</source>
        <translation>The audio file &quot;%1&quot; is stored in an encoding that cannot be read.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; ist beschädigt und lässt sich nicht lesen.</source>
        <translation>The audio file &quot;%1&quot; is damaged and cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Audiodatei, die sich lesen lässt (WAV, FLAC, OGG Vorbis, OGG Opus oder MP3).</source>
        <translation>The file &quot;%1&quot; is not an audio file that can be read (WAV, FLAC, OGG Vorbis, OGG Opus or MP3).</translation>
    </message>
    <message numerus="yes">
        <source>Die Audiodatei &quot;%1&quot; hat %n beschädigte Stelle(n); sie werden übersprungen.</source>
        <translation>
            <numerusform>The audio file &quot;%1&quot; has %n damaged place; it is skipped.</numerusform>
            <numerusform>The audio file &quot;%1&quot; has %n damaged places; they are skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; ist abgeschnitten: sie endet mitten in den Audiodaten.</source>
        <translation>The audio file &quot;%1&quot; is cut off: it ends in the middle of the audio data.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; enthält keine Audiodaten.</source>
        <translation>The audio file &quot;%1&quot; contains no audio data.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; hat %2 Kanäle; unterstützt werden 1 bis %3.</source>
        <translation>The audio file &quot;%1&quot; has %2 channels; 1 to %3 are supported.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; hat eine Abtastrate von %2 Hz; unterstützt werden %3 bis %4 Hz.</source>
        <translation>The audio file &quot;%1&quot; has a sample rate of %2 Hz; %3 to %4 Hz are supported.</translation>
    </message>
    <message>
        <source>Die Audiodatei &quot;%1&quot; ist %2 lang; unterstützt werden Lieder bis zu %3.</source>
        <translation>The audio file &quot;%1&quot; is %2 long; songs up to %3 are supported.</translation>
    </message>
</context>
<context>
    <name>AudioPlayerMessage</name>
    <message>
        <source>Die Audiodatei ist bei %1 ms beschädigt; die beschädigte Stelle wurde als Stille gespielt.</source>
        <translation>The audio file is damaged at %1 ms; the damaged part was played as silence.</translation>
    </message>
    <message>
        <source>Die Wiedergabe setzte bei %1 ms kurz aus: der Rechner kam mit dem Lesen und Umrechnen der Audiodatei nicht nach.</source>
        <translation>Playback dropped out briefly at %1 ms: the computer could not keep up with reading and converting the audio file.</translation>
    </message>
    <message>
        <source>Tonart und Tempo lassen sich bei einer Abtastrate von %1 Hz nicht ändern.</source>
        <translation>Key and tempo cannot be changed at a sample rate of %1 Hz.</translation>
    </message>
</context>
<context>
    <name>AudioRegularFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
</context>
<context>
    <name>AudioSongOpen</name>
    <message numerus="yes">
        <source>%n Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen jetzt an seinem Ende.</source>
        <translation>
            <numerusform>%n line of the LRC file lay beyond the end of the song and now stands at its end.</numerusform>
            <numerusform>%n lines of the LRC file lay beyond the end of the song and now stand at its end.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n) der LRC-Datei &quot;%1&quot; beginnen mit keiner gültigen Zeitangabe [mm:ss.xx] (Zeile %2); sie bleiben beim Speichern unverändert erhalten.</source>
        <translation>
            <numerusform>%n line of the LRC file &quot;%1&quot; does not begin with a valid time stamp [mm:ss.xx] (line %2); it is kept unchanged when saving.</numerusform>
            <numerusform>%n lines of the LRC file &quot;%1&quot; do not begin with a valid time stamp [mm:ss.xx] (line %2); they are kept unchanged when saving.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Zeitangaben der LRC-Datei &quot;%1&quot; stehen nicht der Reihe nach; ihre Zeilen sind jetzt nach der Zeit geordnet.</source>
        <translation>The time stamps of the LRC file &quot;%1&quot; are not in order; its lines are now sorted by time.</translation>
    </message>
</context>
<context>
    <name>AudioSongPlayer</name>
    <message>
        <source>Die Audiodatei &quot;%1&quot; lässt sich nicht in die Abtastrate des Audiogeräts (%2 Hz) umrechnen.</source>
        <translation>The audio file &quot;%1&quot; cannot be converted to the sample rate of the audio device (%2 Hz).</translation>
    </message>
    <message>
        <source>Es ist kein Lied geladen.</source>
        <translation>No song is loaded.</translation>
    </message>
    <message>
        <source>Es ist kein Audiogerät geöffnet.</source>
        <translation>No audio device is open.</translation>
    </message>
</context>
<context>
    <name>AudioSongRender</name>
    <message>
        <source>Die Datei &quot;%1&quot; ließ sich nicht vollständig schreiben.</source>
        <translation>The file &quot;%1&quot; could not be written completely.</translation>
    </message>
</context>
<context>
    <name>AutotimeCommand</name>
    <message>
        <source>--melody erwartet SPUR oder SPUR:KANAL (Kanal 1 bis 16), nicht &quot;%1&quot;.</source>
        <translation>--melody expects TRACK or TRACK:CHANNEL (channel 1 to 16), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>das Lied</source>
        <translation>the song</translation>
    </message>
    <message>
        <source>die Textdatei</source>
        <translation>the text file</translation>
    </message>
    <message>
        <source>die Zieldatei (-o)</source>
        <translation>the target file (-o)</translation>
    </message>
    <message>
        <source>Der Bericht &quot;%1&quot; würde %2 überschreiben: bitte für --report eine andere Datei angeben.</source>
        <translation>The report &quot;%1&quot; would overwrite %2: please give another file for --report.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es nicht.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; enthält keinen Text.</source>
        <translation>The file &quot;%1&quot; contains no text.</translation>
    </message>
</context>
<context>
    <name>BandviewCommand</name>
    <message>
        <source>--listen erwartet [ADRESSE:]PORT mit einem Port von 1 bis 65535, z. B. 8480, 0.0.0.0:8480 oder [::1]:8480 (nicht &quot;%1&quot;).</source>
        <translation>--listen expects [ADDRESS:]PORT with a port from 1 to 65535, e.g. 8480, 0.0.0.0:8480 or [::1]:8480 (not &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>%1: %2 - wird übersprungen.
</source>
        <translation>%1: %2 - skipped.
</translation>
    </message>
    <message>
        <source>Die Setliste &quot;%1&quot; enthält kein Lied, das sich öffnen lässt.</source>
        <translation>The set list &quot;%1&quot; contains no song that can be opened.</translation>
    </message>
    <message>
        <source>Kein Lied ließ sich öffnen.</source>
        <translation>No song could be opened.</translation>
    </message>
    <message>
        <source> - wird übersprungen.
</source>
        <translation> - skipped.
</translation>
    </message>
    <message>
        <source>Titel: %1
</source>
        <extracomment>the song now playing from the set list</extracomment>
        <translation>Song: %1
</translation>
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
        <source>Tonart: %1
</source>
        <translation>Key: %1
</translation>
    </message>
    <message>
        <source>Originaltonart</source>
        <translation>Original key</translation>
    </message>
    <message>
        <source>Ende der Setliste. Strg+C beendet.
</source>
        <translation>End of the set list. Ctrl+C ends.
</translation>
    </message>
    <message>
        <source>Bitte entweder --port, --synth oder --follow angeben.</source>
        <translation>Please give either --port, --synth or --follow.</translation>
    </message>
    <message>
        <source> Ein anderer Port: --listen PORT (z. B. --listen %1).</source>
        <translation> Another port: --listen PORT (e.g. --listen %1).</translation>
    </message>
    <message>
        <source>Der neue Schlüssel der Bandansicht lässt sich nicht speichern (%1); er gilt nur für diesen Aufruf.
</source>
        <translation>The band view&apos;s new key cannot be saved (%1); it is valid for this run only.
</translation>
    </message>
    <message>
        <source>Der Midi-Eingang &quot;%1&quot; lässt sich nicht öffnen.</source>
        <translation>The MIDI input &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Folge &quot;%1&quot;.
</source>
        <translation>Following &quot;%1&quot;.
</translation>
    </message>
    <message>
        <source>Der Midi-Ausgang &quot;%1&quot; lässt sich nicht öffnen.</source>
        <translation>The MIDI output &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Bandansicht: %1
</source>
        <extracomment>the band view&apos;s link</extracomment>
        <translation>Band view: %1
</translation>
    </message>
    <message>
        <source>Strg+C beendet.
</source>
        <translation>Ctrl+C ends.
</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>Memory allocation error: please provide more memory!</translation>
    </message>
    <message>
        <source>Dateien werden zu SMF-Format0 konvertiert ...</source>
        <translation>Converting files to SMF format 0 ...</translation>
    </message>
    <message>
        <source>Dateien werden zu SMF-Format1 konvertiert ...</source>
        <translation>Converting files to SMF format 1 ...</translation>
    </message>
    <message>
        <source>Dateien werden untersucht ...</source>
        <translation>Examining files ...</translation>
    </message>
    <message>
        <source>Dateien werden gespeichert ...</source>
        <translation>Saving files ...</translation>
    </message>
    <message>
        <source>Vorgang abgebrochen!</source>
        <translation>Operation cancelled!</translation>
    </message>
    <message>
        <source>Keine MIDI-Dateien gefunden!</source>
        <translation>No MIDI files found!</translation>
    </message>
    <message>
        <source>Vorgang abgeschloßen!<byte value="xd"/>
%1 Dateien aus %2 wurden NICHT untersucht!</source>
        <translation>Operation finished!<byte value="xd"/>
%1 of %2 files were NOT examined!</translation>
    </message>
    <message>
        <source>Vorgang abgeschloßen!<byte value="xd"/>
%1 Dateien aus %2 wurden NICHT bearbeitet!</source>
        <translation>Operation finished!<byte value="xd"/>
%1 of %2 files were NOT processed!</translation>
    </message>
    <message>
        <source>Vorgang erfolgreich abgeschloßen!<byte value="xd"/>
%1 Dateien wurden bearbeitet!</source>
        <translation>Operation finished successfully!<byte value="xd"/>
%1 files were processed!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
%2 aus %3 wurden NICHT kopiert!</source>
        <translation>%1<byte value="xd"/>
%2 of %3 were NOT copied!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
%2 Dateien wurden kopiert</source>
        <translation>%1<byte value="xd"/>
%2 files were copied</translation>
    </message>
</context>
<context>
    <name>BatchCommand</name>
    <message>
        <source>Unbekannter Lauf &quot;%1&quot;: update, f0, f1 oder nonls.</source>
        <translation>Unknown run &quot;%1&quot;: update, f0, f1 or nonls.</translation>
    </message>
    <message>
        <source>--jobs erwartet eine Zahl von 1 bis 256.</source>
        <translation>--jobs expects a number from 1 to 256.</translation>
    </message>
    <message>
        <source>Das Verzeichniss &quot;%1&quot; gibt es nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Das Verzeichniss %1 konnte nicht erstellt werden!</source>
        <translation>The folder %1 could not be created!</translation>
    </message>
    <message>
        <source>Einlesen des Verzeichniss: </source>
        <translation>Reading the folder: </translation>
    </message>
</context>
<context>
    <name>CliArguments</name>
    <message>
        <source>Die Option %1 braucht einen Wert.</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>Unbekannte Option: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Es fehlt: %1</source>
        <translation>Missing: %1</translation>
    </message>
    <message>
        <source>Zu viele Angaben: %1</source>
        <translation>Too many arguments: %1</translation>
    </message>
    <message>
        <source>die Textdatei</source>
        <translation>the text file</translation>
    </message>
    <message>
        <source>das Lied oder die Setliste</source>
        <translation>the song or the set list</translation>
    </message>
    <message>
        <source>der Lauf (update, f0, f1 oder nonls)</source>
        <translation>the run (update, f0, f1 or nonls)</translation>
    </message>
    <message>
        <source>das Hauptverzeichniss</source>
        <translation>the main folder</translation>
    </message>
    <message>
        <source>das Lied</source>
        <translation>the song</translation>
    </message>
    <message>
        <source>Die Transponierung</source>
        <translation>The transposition</translation>
    </message>
    <message>
        <source>Das Tempo eines Audio-Liedes in Prozent</source>
        <translation>The tempo of an audio song in percent</translation>
    </message>
    <message>
        <source>Die Tempoänderung</source>
        <translation>The tempo change</translation>
    </message>
    <message>
        <source>Der Versatz in ms</source>
        <translation>The offset in ms</translation>
    </message>
    <message>
        <source>die Midi-Datei</source>
        <translation>the MIDI file</translation>
    </message>
    <message>
        <source>die DKE-Datei</source>
        <translation>the DKE file</translation>
    </message>
    <message>
        <source>die LRC-Datei</source>
        <translation>the LRC file</translation>
    </message>
    <message>
        <source>die Setliste</source>
        <translation>the set list</translation>
    </message>
</context>
<context>
    <name>CliSession</name>
    <message>
        <source>Antwort: Ja
</source>
        <translation>Answer: Yes
</translation>
    </message>
    <message>
        <source>Antwort: Nein
</source>
        <translation>Answer: No
</translation>
    </message>
    <message>
        <source>Antwort: Nein (weder --yes noch --no angegeben)
</source>
        <translation>Answer: No (neither --yes nor --no given)
</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei &quot;%1&quot; gibt es nicht.</source>
        <translation>The settings file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>--set %1: erwartet wird Name=Wert.</source>
        <translation>--set %1: expected is Name=Value.</translation>
    </message>
    <message>
        <source>-o %1: eine Audiodatei wird nie geschrieben; für ein Audio-Lied nennt -o die LRC-Datei, in die seine Zeilen, Tonart und Tempo gehen (z. B. &quot;%2&quot;).</source>
        <translation>-o %1: an audio file is never written; for an audio song -o names the LRC file that takes its lines, key and tempo (e.g. &quot;%2&quot;).</translation>
    </message>
</context>
<context>
    <name>CommandRunner</name>
    <message>
        <source>Unbekannter Befehl: %1

</source>
        <translation>Unknown command: %1

</translation>
    </message>
    <message>
        <source>Speicherzuordnungsfehler: Bitte mehr Speicher!
</source>
        <translation>Memory allocation error: please provide more memory!
</translation>
    </message>
</context>
<context>
    <name>DecimalField</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>Decoder</name>
    <message>
        <source>Fehler in der Mididatei: Datei zu kurz!</source>
        <translation>Error in the MIDI file: file too short!</translation>
    </message>
    <message>
        <source>Fehler im MidiDateiHeader - 1!</source>
        <translation>Error in the MIDI file header - 1!</translation>
    </message>
    <message>
        <source>Fehler im MidiDateiHeader - 2!</source>
        <translation>Error in the MIDI file header - 2!</translation>
    </message>
    <message>
        <source>Fehler im TrackHeader - 1!</source>
        <translation>Error in the track header - 1!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei!</source>
        <translation>Error in the MIDI file!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Die Datei endet mitten in einem Ereignis!</source>
        <translation>Error in the MIDI file: the file ends in the middle of an event!</translation>
    </message>
    <message>
        <source>Fehler im MidiDateiHeader: Das Dateiformat ist größer als 255!</source>
        <translation>Error in the MIDI file header: the file format is greater than 255!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Ungültige Längenangabe!</source>
        <translation>Error in the MIDI file: invalid length!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Die Position eines Ereignisses ist zu groß!</source>
        <translation>Error in the MIDI file: the position of an event is too large!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Ungültiges Tempo!</source>
        <translation>Error in the MIDI file: invalid tempo!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Ungültige Taktart!</source>
        <translation>Error in the MIDI file: invalid time signature!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Ungültige Tonart!</source>
        <translation>Error in the MIDI file: invalid key signature!</translation>
    </message>
    <message>
        <source>: Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>: Memory allocation error: please provide more memory!</translation>
    </message>
    <message>
        <source>Fehler im Midifile bei Position: %1<byte value="xd"/>Wert1 = %2<byte value="xd"/>Es dürfte nicht größer als 127 sein!</source>
        <translation>Error in the MIDI file at position: %1<byte value="xd"/>Value1 = %2<byte value="xd"/>It must not be greater than 127!</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
</context>
<context>
    <name>DkeFile</name>
    <message>
        <source>Keine Lyrics zum Import gefunden ...</source>
        <translation>No lyrics found to import ...</translation>
    </message>
    <message>
        <source>Es wurde &quot;Bb&quot; in die Akkorde gefunden.<byte value="xd"/>Unter &quot;Optionen&quot; haben sie aber &quot;Akkorde in deutsche Schreibweise&quot; eingestellt.<byte value="xd"/><byte value="xd"/>Soll die Einstellung ausgeschaltet werden?</source>
        <translation>&quot;Bb&quot; was found in the chords.<byte value="xd"/>But under &quot;Options&quot; you have set &quot;Chords in German notation (H for B)&quot;.<byte value="xd"/><byte value="xd"/>Should this setting be switched off?</translation>
    </message>
    <message>
        <source>Es wurde &quot;H&quot; in die Akkorde gefunden.<byte value="xd"/>Unter &quot;Optionen&quot; haben sie aber &quot;Akkorde in deutsche Schreibweise&quot; nicht eingeschaltet.<byte value="xd"/><byte value="xd"/>Soll die Einstellung eingeschaltet werden?</source>
        <translation>&quot;H&quot; was found in the chords.<byte value="xd"/>But under &quot;Options&quot; you have not switched on &quot;Chords in German notation (H for B)&quot;.<byte value="xd"/><byte value="xd"/>Should this setting be switched on?</translation>
    </message>
</context>
<context>
    <name>DocReader</name>
    <message>
        <source>Die Datei ist beschädigt oder kein gültiges Word-Dokument.</source>
        <translation>The file is damaged or not a valid Word document.</translation>
    </message>
    <message>
        <source>Das Word-Dokument stammt aus einer Version vor Word 97 und kann nicht gelesen werden.</source>
        <translation>The Word document comes from a version before Word 97 and cannot be read.</translation>
    </message>
    <message>
        <source>Das Word-Dokument ist mit einem Kennwort geschützt und kann nicht gelesen werden.</source>
        <translation>The Word document is protected by a password and cannot be read.</translation>
    </message>
</context>
<context>
    <name>DocumentError</name>
    <message>
        <source>Der Inhalt des Dokuments ist größer als %1 und wird nicht gelesen.</source>
        <translation>The content of the document is larger than %1 and is not read.</translation>
    </message>
</context>
<context>
    <name>DocxReader</name>
    <message>
        <source>Die Datei ist beschädigt oder kein gültiges Word-Dokument.</source>
        <translation>The file is damaged or not a valid Word document.</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>%1 muss eine ganze Zahl von %2 bis %3 sein.</source>
        <translation>%1 must be a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>Ein Audio-Lied sendet keine Midi-Daten und hat daher keine Zeilö-Daten.</source>
        <translation>An audio song sends no MIDI data and so has no Zeilö data.</translation>
    </message>
    <message>
        <source>Ein Audio-Lied hat keine Noten: --intelligent und --mode gelten nur für Midi-Dateien.</source>
        <translation>An audio song has no notes: --intelligent and --mode apply to MIDI files only.</translation>
    </message>
    <message>
        <source>Bitte nur eine der Optionen --sharp oder --flat angeben.</source>
        <translation>Please give only one of the options --sharp or --flat.</translation>
    </message>
    <message>
        <source>--mode muss 1, 2, 3 oder 4 sein.</source>
        <translation>--mode must be 1, 2, 3 or 4.</translation>
    </message>
</context>
<context>
    <name>ExternalFollower</name>
    <message>
        <source>Vom externen Player kommt kein Takt (Midi-Clock) mehr: die Position hält an.</source>
        <translation>No more beat (MIDI clock) from the external player: the position stops.</translation>
    </message>
    <message>
        <source>Vom externen Player kommt kein Timecode (MTC) mehr: die Position hält an.</source>
        <translation>No more time code (MTC) from the external player: the position stops.</translation>
    </message>
    <message>
        <source>Die Midi-Clock des externen Players läuft mit %1 BPM; unter 20 und über 400 BPM wird sie nicht beachtet.</source>
        <translation>The external player&apos;s MIDI clock runs at %1 BPM; below 20 and above 400 BPM it is ignored.</translation>
    </message>
    <message>
        <source>Der externe Player steht hinter dem Ende des Liedes; die Anzeige bleibt am Ende.</source>
        <translation>The external player is past the end of the song; the display stays at the end.</translation>
    </message>
</context>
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
    <name>FileErrorText</name>
    <message>
        <source>Datei oder Verzeichnis nicht gefunden</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Vorgang nicht erlaubt</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Datei</source>
        <translation>That is a folder, not a file</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>Kein Speicherplatz mehr auf dem Datenträger</source>
        <translation>No space left on the drive</translation>
    </message>
    <message>
        <source>Der zugeteilte Speicherplatz ist erschöpft</source>
        <translation>The disk quota is used up</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation>The drive is write-protected</translation>
    </message>
    <message>
        <source>Der Dateiname ist zu lang</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>Zu viele Ebenen symbolischer Verknüpfungen</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien im System</source>
        <translation>Too many open files in the system</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>Die Datei existiert bereits</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>Gerät oder Ressource belegt</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Die Datei wird gerade benutzt</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>Gerät oder Adresse nicht gefunden</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>Gerät nicht gefunden</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>Ungültiges Argument</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>Kein Dateiname angegeben</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>Die Datei kann nicht angesprochen werden</source>
        <translation>The file cannot be accessed</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Das Schreiben wurde abgebrochen</source>
        <translation>Writing was cancelled</translation>
    </message>
</context>
<context>
    <name>FluidSynth</name>
    <message>
        <source>Der Software-Synthesizer lässt sich nicht anlegen (Einstellungen).</source>
        <translation>The software synthesizer cannot be created (settings).</translation>
    </message>
    <message>
        <source>Der Software-Synthesizer lässt sich nicht anlegen.</source>
        <translation>The software synthesizer cannot be created.</translation>
    </message>
    <message>
        <source>Die SoundFont-Datei &quot;%1&quot; gibt es nicht.</source>
        <translation>The SoundFont file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die SoundFont-Datei &quot;%1&quot; lässt sich nicht laden: sie ist beschädigt oder keine SoundFont.</source>
        <translation>The SoundFont file &quot;%1&quot; cannot be loaded: it is damaged or not a SoundFont.</translation>
    </message>
</context>
<context>
    <name>KantiroCli</name>
    <message>
        <source>kantiro-cli – Midi-Dateien und Audio-Playbacks für den Live-Einsatz mit Liedtexten vorbereiten

Aufruf: kantiro-cli BEFEHL [ARGUMENTE] [--settings DATEI] [--set Name=Wert ...]

Befehle:
  info DATEI [--json]                     Lied öffnen und seine Daten zeigen (DATEI: Midi-Datei oder
                                          Audiodatei .wav .flac .ogg .opus .mp3 mit ihrer LRC-Datei)
  dump DATEI [--json] [--decode-only]     jedes Ereignis jeder Spur zeigen
  convert DATEI --format 0|1 -o ZIEL      Lied öffnen und als Format 0 oder 1 speichern
  lyrics DATEI                            die Liedzeilen mit ihrer Position zeigen
  import-text DATEI TEXT [-o ZIEL]        Liedtext (.txt .rtf .doc .docx .odt, ChordPro .cho .chopro
                                          .chordpro .crd .pro) laden
  autotime DATEI TEXT [-o ZIEL] [--melody SPUR[:KANAL]] [--report BERICHT.json]
                                          Liedtext laden und seine Zeilen nach der Melodie zeitlich
                                          vorschlagen (Spur wie bei info, Kanal 1-16)
  edit DATEI (--plain T | --mtc T) [-o ZIEL]  bearbeitete Zeilen übernehmen (mit/ohne Position)
  dke-import DATEI DKE [-o ZIEL]          zeitgestempelte Lyrics aus einer DKE-Datei laden
  dke-export DATEI -o ZIEL.dke            die Lyrics als DKE-Datei schreiben
  lrc-import DATEI LRC [-o ZIEL]          zeitgestempelte Zeilen aus einer LRC-Datei laden
  lrc-export DATEI -o ZIEL.lrc            die Lyrics als LRC-Datei schreiben (UTF-8)
  text-export DATEI -o ZIEL.txt           den Liedtext als Textdatei schreiben
  strip-chords DATEI [-o ZIEL]            Akkordzeilen entfernen
  strip-punctuation DATEI [-o ZIEL]       Satzzeichen entfernen
  insert-chord-lines DATEI [--title-lines] [-o ZIEL]  leere Akkordzeilen einfügen
  transpose DATEI N [--intelligent] [--mode 1-4] [--lyrics-only] [--sharp|--flat] [-o ZIEL]
                                          um N Halbtöne (-9..9) transponieren, Noten und Akkorde;
                                          Audio-Lied: Tonart beim Spielen (-6..6) und Akkorde
  tempo DATEI N [-o ZIEL]                 Tempo um N Schläge pro Minute ändern (-40..40);
                                          Audio-Lied: N Prozent seines Tempos (50..150)
  offset DATEI MS [-o ZIEL]               alle Lyrics um MS Millisekunden früher legen (negativ: später)
  prompter DATEI [-o ZIEL]                Daten für den Zeilö aufbauen (Einstellungen Zeilo...)
  prompter-view DATEI                     die Zeilö-Daten des Liedes lesbar zeigen
  ports [--json]                          Midi-Ausgänge, Audiogeräte und Midi-Eingänge zeigen
  play DATEI [--port NAME | --synth] [--from MS] [--for MS] [--stats]
                                          Lied abspielen (Strg+C hält an, alle Noten aus)
  render DATEI -o ZIEL.wav [--soundfont SF2] [--rate HZ] [--key N] [--tempo PROZENT]
                                          Lied mit dem Software-Synthesizer (ein Audio-Lied mit seiner
                                          Tonart und seinem Tempo) in eine WAV-Datei rechnen; --key
                                          (-6..6) und --tempo (50..150) wie beim Spielen
  follow DATEI [--port NAME] [--mtc]      dem Midi-Eingang NAME (Midi-Clock oder MTC) folgen und jede
                                          Zeile mit ihrer Liedzeit zeigen, sobald sie dran ist
                                          (--mtc: nur MTC; Strg+C beendet)
  bandview DATEI|LISTE [--listen [ADRESSE:]PORT]
           [--port NAME | --synth | --follow EINGANG]
                                          Lied oder Setliste abspielen (oder dem Midi-Eingang folgen)
                                          und die Bandansicht (Text und Akkorde im Browser) dazu
                                          anbieten; zeigt den Link mit dem Schlüssel (Strg+C beendet)
  batch update|f0|f1|nonls ORDNER [--jobs N] [--sysex-to-first-track]
                                          jede .mid-Datei unter ORDNER öffnen und gleich speichern
                                          (update: im eigenen Format, f0/f1: als Format 0/1) oder
                                          Lieder ohne Akkordzeilen nach ORDNER/_NonLS kopieren (nonls);
                                          N Lieder zugleich (Vorgabe: Zahl der Kerne), Strg+C bricht ab
  setlist LISTE [--json]                  die Titel einer Setliste (.m3u, .m3u8) mit Länge, Tempo,
                                          Tonart und Zeilen; Rückgabe 3, wenn ein Titel fehlt
  Ohne -o zeigen die ändernden Befehle das Ergebnis; mit -o schreiben sie das Lied
  im Format, in dem es geöffnet wurde. Für ein Audio-Lied nennt -o die LRC-Datei, in die seine
  Zeilen, Tonart und Tempo gehen; die Audiodatei selbst wird nie geschrieben.

Optionen für alle Befehle:
  --settings DATEI   Einstellungen aus dieser INI-Datei lesen (sonst die des Benutzers)
  --set Name=Wert    eine Einstellung für diesen Aufruf setzen (z. B. --set PrevCommandMode=0)
  --yes / --no       Rückfragen mitten im Vorgang mit Ja / Nein beantworten
  --help, --version

Rückgabewerte: 0 Erfolg, 2 falscher Aufruf, 3 Datei nicht lesbar oder nicht schreibbar,
  4 kein Text (das Lied hat keinen oder es bliebe keiner übrig; das Lied bleibt unverändert),
  5 Wiedergabe nicht möglich (kein Midi-Ausgang, kein Audiogerät, keine SoundFont),
  6 die Bandansicht kann nicht lauschen (Port belegt, fremde Adresse);
  batch: 3 wenn ein Lied nicht bearbeitet oder kopiert werden konnte, 130 nach Strg+C.
</source>
        <extracomment>the help of the command-line tool: keep the command words, the options and the column layout</extracomment>
        <translation>kantiro-cli – prepare MIDI files and audio backing tracks for live performance with lyrics

Usage: kantiro-cli COMMAND [ARGUMENTS] [--settings FILE] [--set Name=Value ...]

Commands:
  info FILE [--json]                      open a song and show its data (FILE: MIDI file or
                                          audio file .wav .flac .ogg .opus .mp3 with its LRC file)
  dump FILE [--json] [--decode-only]      show every event of every track
  convert FILE --format 0|1 -o TARGET     open a song and save it as format 0 or 1
  lyrics FILE                             show the lyric lines with their positions
  import-text FILE TEXT [-o TARGET]       load lyrics (.txt .rtf .doc .docx .odt, ChordPro .cho .chopro
                                          .chordpro .crd .pro)
  autotime FILE TEXT [-o TARGET] [--melody TRACK[:CHANNEL]] [--report REPORT.json]
                                          load lyrics and suggest a timing for their lines from the
                                          melody (tracks as info lists them, channel 1-16)
  edit FILE (--plain T | --mtc T) [-o TARGET]  take over edited lines (with/without positions)
  dke-import FILE DKE [-o TARGET]         load time-stamped lyrics from a DKE file
  dke-export FILE -o TARGET.dke           write the lyrics as a DKE file
  lrc-import FILE LRC [-o TARGET]         load time-stamped lines from an LRC file
  lrc-export FILE -o TARGET.lrc           write the lyrics as an LRC file (UTF-8)
  text-export FILE -o TARGET.txt          write the lyrics as a text file
  strip-chords FILE [-o TARGET]           remove chord lines
  strip-punctuation FILE [-o TARGET]      remove punctuation
  insert-chord-lines FILE [--title-lines] [-o TARGET]  insert empty chord lines
  transpose FILE N [--intelligent] [--mode 1-4] [--lyrics-only] [--sharp|--flat] [-o TARGET]
                                          transpose by N semitones (-9..9), notes and chords;
                                          audio song: the key as played (-6..6) and chords
  tempo FILE N [-o TARGET]                change the tempo by N beats per minute (-40..40);
                                          audio song: N percent of its tempo (50..150)
  offset FILE MS [-o TARGET]              move all lyrics MS milliseconds earlier (negative: later)
  prompter FILE [-o TARGET]               build the data for the Zeilö (settings Zeilo...)
  prompter-view FILE                      show the song&apos;s Zeilö data in readable form
  ports [--json]                          show MIDI outputs, audio devices and MIDI inputs
  play FILE [--port NAME | --synth] [--from MS] [--for MS] [--stats]
                                          play a song (Ctrl+C stops, all notes off)
  render FILE -o TARGET.wav [--soundfont SF2] [--rate HZ] [--key N] [--tempo PERCENT]
                                          render a song with the software synthesizer (an audio song
                                          with its key and tempo) into a WAV file; --key (-6..6)
                                          and --tempo (50..150) as when playing
  follow FILE [--port NAME] [--mtc]       follow the MIDI input NAME (MIDI clock or MTC) and show
                                          each line with its song time as it comes up
                                          (--mtc: MTC only; Ctrl+C ends)
  bandview FILE|LIST [--listen [ADDRESS:]PORT]
           [--port NAME | --synth | --follow INPUT]
                                          play a song or set list (or follow the MIDI input) and
                                          serve the band view (lyrics and chords in the browser)
                                          with it; shows the link with the key (Ctrl+C ends)
  batch update|f0|f1|nonls FOLDER [--jobs N] [--sysex-to-first-track]
                                          open every .mid file under FOLDER and save it again
                                          (update: in its own format, f0/f1: as format 0/1) or
                                          copy songs without chord lines to FOLDER/_NonLS (nonls);
                                          N songs at a time (default: number of cores), Ctrl+C cancels
  setlist LIST [--json]                   the songs of a set list (.m3u, .m3u8) with length, tempo,
                                          key and lines; exit code 3 when a song is missing
  Without -o the changing commands show the result; with -o they write the song
  in the format it was opened in. For an audio song -o names the LRC file that takes
  its lines, key and tempo; the audio file itself is never written.

Options for all commands:
  --settings FILE    read the settings from this INI file (else the user&apos;s)
  --set Name=Value   set a setting for this run (e.g. --set PrevCommandMode=0)
  --yes / --no       answer questions in the middle of an operation with Yes / No
  --help, --version

Exit codes: 0 success, 2 wrong usage, 3 file not readable or not writable,
  4 no lyrics (the song has none, or none would be left; the song stays unchanged),
  5 playback not possible (no MIDI output, no audio device, no SoundFont),
  6 the band view cannot listen (port taken, foreign address);
  batch: 3 when a song could not be processed or copied, 130 after Ctrl+C.
</translation>
    </message>
    <message>
        <source>Das Programm &quot;%1&quot; fehlt: ohne es kann nichts abgespielt werden.
</source>
        <translation>The program &quot;%1&quot; is missing: without it nothing can be played.
</translation>
    </message>
</context>
<context>
    <name>KantiroPlay</name>
    <message>
        <source>Befehle: ports, play, render, follow, bandview (siehe kantiro-cli --help)
</source>
        <translation>Commands: ports, play, render, follow, bandview (see kantiro-cli --help)
</translation>
    </message>
</context>
<context>
    <name>KeyFinder</name>
    <message>
        <source>Die Audiodatei nennt keine Tonart.</source>
        <translation>The audio file names no key.</translation>
    </message>
    <message>
        <source>Die Tonart &quot;%1&quot; der Audiodatei ist nicht lesbar.</source>
        <translation>The key &quot;%1&quot; of the audio file cannot be read.</translation>
    </message>
    <message>
        <source>Das Lied hat keine Noten.</source>
        <translation>The song has no notes.</translation>
    </message>
    <message>
        <source>Das Lied hat nur Schlagzeug.</source>
        <translation>The song has drums only.</translation>
    </message>
</context>
<context>
    <name>KeyName</name>
    <message>
        <source>Ces-Dur</source>
        <extracomment>a major key; German B is English B flat, German H is English B</extracomment>
        <translation>C♭ major</translation>
    </message>
    <message>
        <source>Ges-Dur</source>
        <translation>G♭ major</translation>
    </message>
    <message>
        <source>Des-Dur</source>
        <translation>D♭ major</translation>
    </message>
    <message>
        <source>As-Dur</source>
        <translation>A♭ major</translation>
    </message>
    <message>
        <source>Es-Dur</source>
        <translation>E♭ major</translation>
    </message>
    <message>
        <source>B-Dur</source>
        <translation>B♭ major</translation>
    </message>
    <message>
        <source>F-Dur</source>
        <translation>F major</translation>
    </message>
    <message>
        <source>C-Dur</source>
        <translation>C major</translation>
    </message>
    <message>
        <source>G-Dur</source>
        <translation>G major</translation>
    </message>
    <message>
        <source>D-Dur</source>
        <translation>D major</translation>
    </message>
    <message>
        <source>A-Dur</source>
        <translation>A major</translation>
    </message>
    <message>
        <source>E-Dur</source>
        <translation>E major</translation>
    </message>
    <message>
        <source>H-Dur</source>
        <translation>B major</translation>
    </message>
    <message>
        <source>Fis-Dur</source>
        <translation>F♯ major</translation>
    </message>
    <message>
        <source>Cis-Dur</source>
        <translation>C♯ major</translation>
    </message>
    <message>
        <source>as-Moll</source>
        <extracomment>a minor key; German b is English B flat, German h is English B</extracomment>
        <translation>A♭ minor</translation>
    </message>
    <message>
        <source>es-Moll</source>
        <translation>E♭ minor</translation>
    </message>
    <message>
        <source>b-Moll</source>
        <translation>B♭ minor</translation>
    </message>
    <message>
        <source>f-Moll</source>
        <translation>F minor</translation>
    </message>
    <message>
        <source>c-Moll</source>
        <translation>C minor</translation>
    </message>
    <message>
        <source>g-Moll</source>
        <translation>G minor</translation>
    </message>
    <message>
        <source>d-Moll</source>
        <translation>D minor</translation>
    </message>
    <message>
        <source>a-Moll</source>
        <translation>A minor</translation>
    </message>
    <message>
        <source>e-Moll</source>
        <translation>E minor</translation>
    </message>
    <message>
        <source>h-Moll</source>
        <translation>B minor</translation>
    </message>
    <message>
        <source>fis-Moll</source>
        <translation>F♯ minor</translation>
    </message>
    <message>
        <source>cis-Moll</source>
        <translation>C♯ minor</translation>
    </message>
    <message>
        <source>gis-Moll</source>
        <translation>G♯ minor</translation>
    </message>
    <message>
        <source>dis-Moll</source>
        <translation>D♯ minor</translation>
    </message>
    <message>
        <source>ais-Moll</source>
        <translation>A♯ minor</translation>
    </message>
</context>
<context>
    <name>LrcFile</name>
    <message>
        <source>Die Zeitangabe &quot;%1&quot; in Zeile %2 der LRC-Datei ist keine gültige Zeit (mm:ss.xx).</source>
        <translation>The time stamp &quot;%1&quot; in line %2 of the LRC file is not a valid time (mm:ss.xx).</translation>
    </message>
    <message>
        <source>Keine Lyrics zum Import gefunden ...</source>
        <translation>No lyrics found to import ...</translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes und stehen jetzt an seinem Ende.</source>
        <translation>
            <numerusform>%n line of the LRC file lay beyond the end of the song and now stands at its end.</numerusform>
            <numerusform>%n lines of the LRC file lay beyond the end of the song and now stand at its end.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LrcSidecar</name>
    <message>
        <source>Die Angabe &quot;%1&quot; in Zeile %2 der LRC-Datei wird nicht übernommen: %3.</source>
        <translation>The entry &quot;%1&quot; in line %2 of the LRC file is not taken over: %3.</translation>
    </message>
    <message>
        <source>die Tonart reicht von -6 bis +6 Halbtönen</source>
        <translation>the key ranges from -6 to +6 semitones</translation>
    </message>
    <message>
        <source>das Tempo reicht von 50 bis 150 %</source>
        <translation>the tempo ranges from 50 to 150 %</translation>
    </message>
</context>
<context>
    <name>LyricsCommands</name>
    <message>
        <source>Es fehlt die Zieldatei (-o %1).</source>
        <translation>The target file is missing (-o %1).</translation>
    </message>
    <message>
        <source>Das Lied hat keinen Text.</source>
        <translation>The song has no lyrics.</translation>
    </message>
    <message>
        <source>Nach dem Entfernen bleibt kein Text übrig.</source>
        <translation>After removing, no lyrics are left.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es nicht.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; enthält keinen Text.</source>
        <translation>The file &quot;%1&quot; contains no text.</translation>
    </message>
    <message>
        <source>Bitte genau eine der Optionen --plain DATEI oder --mtc DATEI angeben.</source>
        <translation>Please give exactly one of the options --plain FILE or --mtc FILE.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; enthält keinen Text - das Lied bleibt unverändert.</source>
        <translation>The file &quot;%1&quot; contains no text - the song stays unchanged.</translation>
    </message>
</context>
<context>
    <name>LyricsDocument</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist größer als %2 und wird nicht gelesen.</source>
        <translation>The file &quot;%1&quot; is larger than %2 and is not read.</translation>
    </message>
</context>
<context>
    <name>LyricsInsertion</name>
    <message>
        <source>1069: Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>1069: Memory allocation error: please provide more memory!</translation>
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
    <name>MelodyTiming</name>
    <message>
        <source>Das Lied hat keinen Text.</source>
        <translation>The song has no lyrics.</translation>
    </message>
    <message>
        <source>Die Spur %1 hat keine Noten, die eine Melodie sein könnten.</source>
        <translation>Track %1 has no notes that could be a melody.</translation>
    </message>
    <message>
        <source>Die Spur %1 hat auf Kanal %2 keine Noten, die eine Melodie sein könnten.</source>
        <translation>Track %1 has no notes on channel %2 that could be a melody.</translation>
    </message>
    <message>
        <source>Zeilen auf die Noten der Melodie gelegt (eine Silbe je Note)</source>
        <translation>Lines placed on the notes of the melody (one syllable per note)</translation>
    </message>
    <message>
        <source>Die Melodie hat weniger Noten als der Text Zeilen: Zeilen nach ihren Silben über das Lied verteilt</source>
        <translation>The melody has fewer notes than the lyrics have lines: lines spread over the song by their syllables</translation>
    </message>
    <message>
        <source>Text und Melodie sind zu lang für den Abgleich: Zeilen nach ihren Silben über das Lied verteilt</source>
        <translation>Lyrics and melody are too long to match: lines spread over the song by their syllables</translation>
    </message>
    <message>
        <source>Keine Melodie gefunden: Zeilen nach ihren Silben über das Lied verteilt</source>
        <translation>No melody found: lines spread over the song by their syllables</translation>
    </message>
    <message>
        <source>Keine gesungene Zeile: Zeilen an den Anfang des Liedes gelegt</source>
        <translation>No sung line: lines placed at the start of the song</translation>
    </message>
</context>
<context>
    <name>MidiPlayer</name>
    <message>
        <source>Sie haben keine Midi-Schnittstelle in Ihrem Computer!<byte value="xd"/>
Es ist keine Midi-Ausgabe möglich!</source>
        <translation>There is no MIDI interface in your computer!<byte value="xd"/>
MIDI output is not possible!</translation>
    </message>
</context>
<context>
    <name>MidiSystem</name>
    <message>
        <source>/dev/snd/seq fehlt</source>
        <translation>/dev/snd/seq is missing</translation>
    </message>
    <message>
        <source>der JACK-Server läuft nicht</source>
        <translation>the JACK server is not running</translation>
    </message>
    <message>
        <source>Der ALSA-Sequencer ist nicht verfügbar: %1</source>
        <translation>The ALSA sequencer is not available: %1</translation>
    </message>
    <message>
        <source>Der JACK-Server ist nicht verfügbar: %1</source>
        <translation>The JACK server is not available: %1</translation>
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
    <name>OdtReader</name>
    <message>
        <source>Die Datei ist beschädigt oder kein gültiges OpenDocument-Textdokument.</source>
        <translation>The file is damaged or not a valid OpenDocument text document.</translation>
    </message>
</context>
<context>
    <name>OfflineRender</name>
    <message>
        <source>Die Datei &quot;%1&quot; ließ sich nicht vollständig schreiben.</source>
        <translation>The file &quot;%1&quot; could not be written completely.</translation>
    </message>
</context>
<context>
    <name>OpenSong</name>
    <message>
        <source>Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>Memory allocation error: please provide more memory!</translation>
    </message>
</context>
<context>
    <name>PlaybackCommands</name>
    <message>
        <source>keins</source>
        <extracomment>no MIDI system</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>Midi-Ausgänge (%1):
</source>
        <translation>MIDI outputs (%1):
</translation>
    </message>
    <message>
        <source>keine gefunden</source>
        <translation>none found</translation>
    </message>
    <message>
        <source>Audiogeräte:
</source>
        <translation>Audio devices:
</translation>
    </message>
    <message>
        <source>  (keine)
</source>
        <translation>  (none)
</translation>
    </message>
    <message>
        <source>Midi-Eingänge (%1):
</source>
        <translation>MIDI inputs (%1):
</translation>
    </message>
    <message>
        <source>--from liegt hinter dem Liedende (%1 ms).</source>
        <translation>--from lies beyond the end of the song (%1 ms).</translation>
    </message>
    <message>
        <source>Der Midi-Ausgang &quot;%1&quot; lässt sich nicht öffnen.</source>
        <translation>The MIDI output &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Gespielt bis %1 ms von %2 ms.
</source>
        <translation>Played up to %1 ms of %2 ms.
</translation>
    </message>
    <message>
        <source>Verspätung der Ereignisse: Median %1, 99. Perzentil %2, Maximum %3 (%4 Ereignisse)
</source>
        <translation>Lateness of the events: median %1, 99th percentile %2, maximum %3 (%4 events)
</translation>
    </message>
    <message>
        <source>Echtzeit-Priorität: %1
</source>
        <translation>Real-time priority: %1
</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Pufferunterläufe: %1 Frames
</source>
        <translation>Buffer underruns: %1 frames
</translation>
    </message>
    <message>
        <source>Audiopuffer beim Spielen: %1 bis %2
</source>
        <translation>Audio buffer while playing: %1 to %2
</translation>
    </message>
    <message>
        <source>Der Midi-Eingang &quot;%1&quot; lässt sich nicht öffnen.</source>
        <translation>The MIDI input &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Folge &quot;%1&quot; (%2); Strg+C beendet.
</source>
        <translation>Following &quot;%1&quot; (%2); Ctrl+C ends.
</translation>
    </message>
    <message>
        <source>Midi-Clock oder MTC</source>
        <translation>MIDI clock or MTC</translation>
    </message>
    <message>
        <source>Es fehlt die Zieldatei (-o DATEI.wav).</source>
        <translation>The target file is missing (-o FILE.wav).</translation>
    </message>
    <message>
        <source>-o %1 ist das Lied selbst.</source>
        <translation>-o %1 is the song itself.</translation>
    </message>
</context>
<context>
    <name>PlayerMessage</name>
    <message>
        <source>Ein Midi-Ereignis (Status %1h) in Spur %2 bei %3 ms ließ sich nicht senden und wurde übersprungen.</source>
        <translation>A MIDI event (status %1h) in track %2 at %3 ms could not be sent and was skipped.</translation>
    </message>
    <message>
        <source>&quot;Software-Synthesizer&quot; Renderfehler bei %1 ms.</source>
        <extracomment>&quot;Software-Synthesizer&quot; is the name of the output and stays as it is</extracomment>
        <translation>&quot;Software-Synthesizer&quot; rendering error at %1 ms.</translation>
    </message>
    <message>
        <source>&quot;Software-Synthesizer&quot; PutData: der Audiopuffer ist voll (bei %1 ms), das Audiogerät nimmt keine Daten ab.</source>
        <translation>&quot;Software-Synthesizer&quot; PutData: the audio buffer is full (at %1 ms), the audio device takes no data.</translation>
    </message>
</context>
<context>
    <name>PlayerSetup</name>
    <message>
        <source>%1 erwartet eine Zahl von %2 bis %3.</source>
        <translation>%1 expects a number from %2 to %3.</translation>
    </message>
    <message>
        <source>Es wurde kein Audiogerät gefunden.</source>
        <translation>No audio device was found.</translation>
    </message>
    <message>
        <source>Den Midi-Ausgang &quot;%1&quot; gibt es nicht. Vorhanden: %2</source>
        <translation>The MIDI output &quot;%1&quot; does not exist. Available: %2</translation>
    </message>
    <message>
        <source>Den Midi-Eingang &quot;%1&quot; gibt es nicht. Vorhanden: %2</source>
        <translation>The MIDI input &quot;%1&quot; does not exist. Available: %2</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Es gibt keinen Midi-Eingang, dem gefolgt werden könnte.</source>
        <translation>There is no MIDI input that could be followed.</translation>
    </message>
    <message>
        <source>Bitte entweder --port oder --synth angeben.</source>
        <translation>Please give either --port or --synth.</translation>
    </message>
</context>
<context>
    <name>PrompterView</name>
    <message>
        <source>Byte %1 (Tick %2, Wert %3): %4</source>
        <translation>Byte %1 (tick %2, value %3): %4</translation>
    </message>
    <message>
        <source>Zahl erwartet</source>
        <translation>number expected</translation>
    </message>
    <message>
        <source>Anfang des Downloads erwartet</source>
        <translation>start of the download expected</translation>
    </message>
    <message>
        <source>Einstellungen erwartet</source>
        <translation>settings expected</translation>
    </message>
    <message>
        <source>unbekannte Einstellung</source>
        <translation>unknown setting</translation>
    </message>
    <message>
        <source>Cursorbefehl erwartet</source>
        <translation>cursor command expected</translation>
    </message>
    <message>
        <source>Fortsetzung des Textes erwartet</source>
        <translation>continuation of the text expected</translation>
    </message>
    <message>
        <source>unbekannter Code im Text</source>
        <translation>unknown code in the text</translation>
    </message>
    <message>
        <source>Zeilencode erwartet</source>
        <translation>line code expected</translation>
    </message>
    <message>
        <source>Cursorbefehl unvollständig</source>
        <translation>cursor command incomplete</translation>
    </message>
</context>
<context>
    <name>PrompterViewText</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Kennung: %1
</source>
        <translation>Identification: %1
</translation>
    </message>
    <message>
        <source>Schrift: %1, Schrifthöhe: %2, invers: %3
</source>
        <translation>Font: %1, font height: %2, inverse: %3
</translation>
    </message>
    <message>
        <source>Download: %1 Bytes, vollständig: %2
</source>
        <translation>Download: %1 bytes, complete: %2
</translation>
    </message>
    <message>
        <source>Zeilen: %1
</source>
        <translation>Lines: %1
</translation>
    </message>
    <message>
        <source>Cursorbefehle: %1
</source>
        <translation>Cursor commands: %1
</translation>
    </message>
    <message>
        <source>Tick %1: Zeile %2, Spalte %3%4
</source>
        <translation>Tick %1: line %2, column %3%4
</translation>
    </message>
    <message>
        <source> (im Download)</source>
        <translation> (in the download)</translation>
    </message>
    <message>
        <source>Fehler: %1
</source>
        <translation>Error: %1
</translation>
    </message>
</context>
<context>
    <name>RecordingMidiOutput</name>
    <message>
        <source>Midi-Ausgang %1 lässt sich nicht abfragen.</source>
        <translation>MIDI output %1 cannot be queried.</translation>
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
    <name>RegularFile</name>
    <message>
        <source>Das ist ein Ordner, keine Datei</source>
        <translation>That is a folder, not a file</translation>
    </message>
    <message>
        <source>Das ist keine Datei, sondern eine benannte Pipe (FIFO)</source>
        <translation>That is not a file but a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>Das ist keine Datei, sondern ein Gerät</source>
        <translation>That is not a file but a device</translation>
    </message>
    <message>
        <source>Das ist keine Datei, sondern ein Socket</source>
        <translation>That is not a file but a socket</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei</source>
        <translation>That is not a regular file</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1</source>
        <translation>The file is larger than %1</translation>
    </message>
</context>
<context>
    <name>RemoteBinding</name>
    <message>
        <source>leer, Note:KANAL:NOTE, CC:KANAL:CONTROLLER, CC:KANAL:CONTROLLER:jeder oder PC:KANAL:PROGRAMM (Kanal 1-16, Note und Controller 0-127, Programm 1-128)</source>
        <extracomment>the forms a setting&apos;s value may take: keep Note, CC, PC and &quot;jeder&quot; as they are, only the words in capitals and the rest are translated</extracomment>
        <translation>empty, Note:CHANNEL:NOTE, CC:CHANNEL:CONTROLLER, CC:CHANNEL:CONTROLLER:jeder or PC:CHANNEL:PROGRAM (channel 1-16, note and controller 0-127, program 1-128)</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Den Midi-Eingang &quot;%1&quot; gibt es nicht; sobald er da ist, wird er geöffnet.</source>
        <translation>The MIDI input &quot;%1&quot; does not exist; it will be opened as soon as it is there.</translation>
    </message>
    <message>
        <source>Vom Midi-Eingang kam zu viel auf einmal: %1 Meldungen gingen verloren.</source>
        <translation>Too much came from the MIDI input at once: %1 messages were lost.</translation>
    </message>
    <message>
        <source>Der Midi-Eingang &quot;%1&quot; ist nicht mehr da; sobald er wiederkommt, wird er wieder geöffnet.</source>
        <translation>The MIDI input &quot;%1&quot; is gone; it will be opened again as soon as it comes back.</translation>
    </message>
    <message>
        <source>Der Midi-Eingang &quot;%1&quot; ist wieder da.</source>
        <translation>The MIDI input &quot;%1&quot; is back.</translation>
    </message>
</context>
<context>
    <name>RemoteKeys</name>
    <message>
        <source>Diese Taste verwendet das Programm schon selbst; bitte eine andere Taste wählen.</source>
        <translation>The program already uses this key itself; please choose another key.</translation>
    </message>
    <message>
        <source>Diese Taste löst schon &quot;%1&quot; aus.</source>
        <translation>This key already triggers &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>RemoteLearn</name>
    <message>
        <source>Play/Stop</source>
        <translation>Play/Stop</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Zurückspulen</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>Vorspulen</source>
        <translation>Fast forward</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <extracomment>Aufnahme: timing the lyric lines by tapping → capture</extracomment>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Zeile setzen</source>
        <translation>Set line</translation>
    </message>
    <message>
        <source>Nächster Titel</source>
        <extracomment>Titel: the songs of the set list → song</extracomment>
        <translation>Next song</translation>
    </message>
    <message>
        <source>Vorheriger Titel</source>
        <translation>Previous song</translation>
    </message>
    <message>
        <source>Bühnenansicht</source>
        <extracomment>Bühnenansicht → stage view</extracomment>
        <translation>Stage view</translation>
    </message>
    <message>
        <source>Tonart höher</source>
        <extracomment>Tonart höher / tiefer → Key up / Key down; Originaltonart → Original key</extracomment>
        <translation>Key up</translation>
    </message>
    <message>
        <source>Tonart tiefer</source>
        <translation>Key down</translation>
    </message>
    <message>
        <source>Originaltonart</source>
        <translation>Original key</translation>
    </message>
    <message>
        <source>Kanal %1, Note %2</source>
        <translation>Channel %1, note %2</translation>
    </message>
    <message>
        <source>Kanal %1, Controller %2</source>
        <translation>Channel %1, controller %2</translation>
    </message>
    <message>
        <source>Kanal %1, Programm %2</source>
        <translation>Channel %1, program %2</translation>
    </message>
</context>
<context>
    <name>RtMidiOutput</name>
    <message>
        <source>Den Midi-Ausgang %1 gibt es nicht.</source>
        <translation>MIDI output %1 does not exist.</translation>
    </message>
    <message>
        <source>Der Midi-Ausgang %1 lässt sich nicht abfragen: %2</source>
        <translation>MIDI output %1 cannot be queried: %2</translation>
    </message>
</context>
<context>
    <name>RtfReader</name>
    <message>
        <source>Die RTF-Datei ist zu tief verschachtelt und wird nicht gelesen.</source>
        <translation>The RTF file is nested too deeply and is not read.</translation>
    </message>
</context>
<context>
    <name>SetList</name>
    <message>
        <source>Die Setliste hat noch keinen Dateinamen: bitte &quot;Speichern unter&quot; wählen.</source>
        <extracomment>Setliste → set list</extracomment>
        <translation>The set list has no file name yet: please choose &quot;Save As&quot;.</translation>
    </message>
    <message>
        <source>Setliste</source>
        <translation>Set list</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner, keine Setliste.</source>
        <translation>&quot;%1&quot; is a folder, not a set list.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist zu groß für eine Setliste.</source>
        <translation>&quot;%1&quot; is too large for a set list.</translation>
    </message>
    <message>
        <source>Die Setliste &quot;%1&quot; kann nicht geöffnet werden: %2</source>
        <translation>The set list &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Setliste &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The set list &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Setliste (M3U-Datei).</source>
        <translation>&quot;%1&quot; is not a set list (M3U file).</translation>
    </message>
</context>
<context>
    <name>SetListEvening</name>
    <message>
        <source>&quot;%1&quot; ist keine Angabe der Form Name=Wert</source>
        <translation>&quot;%1&quot; is not an entry of the form name=value</translation>
    </message>
    <message>
        <source>transpose steht zweimal darin</source>
        <translation>transpose appears twice in it</translation>
    </message>
    <message>
        <source>die Transponierung &quot;%1&quot; liegt nicht zwischen -6 und +6</source>
        <translation>the transposition &quot;%1&quot; is not between -6 and +6</translation>
    </message>
    <message>
        <source>tempo steht zweimal darin</source>
        <translation>tempo appears twice in it</translation>
    </message>
    <message>
        <source>das Tempo &quot;%1&quot; liegt nicht zwischen 50 und 150 Prozent</source>
        <translation>the tempo &quot;%1&quot; is not between 50 and 150 percent</translation>
    </message>
    <message>
        <source>Die Zeile &quot;%1&quot; ist nicht lesbar: %2. Der Titel spielt in seiner eigenen Tonart und seinem eigenen Tempo.</source>
        <extracomment>Titel (an entry of a set list) → song; Tonart → key</extracomment>
        <translation>The line &quot;%1&quot; cannot be read: %2. The song plays in its own key and at its own tempo.</translation>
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
    <name>SetlistCommand</name>
    <message numerus="yes">
        <source>%1. %2  %3  %4 bpm%5  %6  %n Zeilen</source>
        <translation>
            <numerusform>%1. %2  %3  %4 bpm%5  %6  %n line</numerusform>
            <numerusform>%1. %2  %3  %4 bpm%5  %6  %n lines</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2  FEHLT: %3 (%4)</source>
        <translation>%1. %2  MISSING: %3 (%4)</translation>
    </message>
    <message>
        <source>    Hinweis: %1</source>
        <translation>    Note: %1</translation>
    </message>
    <message numerus="yes">
        <source>Gesamtlänge: %1 (%n Titel)</source>
        <translation>
            <numerusform>Total length: %1 (%n song)</numerusform>
            <numerusform>Total length: %1 (%n songs)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsLoader</name>
    <message>
        <source>0, 1, true oder false</source>
        <translation>0, 1, true or false</translation>
    </message>
    <message>
        <source>eine Portnummer von 1 bis 65535</source>
        <translation>a port number from 1 to 65535</translation>
    </message>
    <message>
        <source>eine Lautheit von -40 bis -5 LUFS</source>
        <translation>a loudness from -40 to -5 LUFS</translation>
    </message>
    <message>
        <source>eine ganze Zahl</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>eine Zahl</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>eine ganze Zahl von %1 bis %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>ein Schlüssel aus 32 Hexadezimalziffern (0-9, a-f)</source>
        <translation>a key of 32 hexadecimal digits (0-9, a-f)</translation>
    </message>
    <message>
        <source>Es gibt keine Einstellung namens &quot;%1&quot;.</source>
        <translation>There is no setting named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Der Wert &quot;%1&quot; passt nicht zur Einstellung &quot;%2&quot;; erlaubt ist %3.</source>
        <translation>The value &quot;%1&quot; does not fit the setting &quot;%2&quot;; allowed is %3.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Die Einstellung &quot;%1&quot; konnte nicht in &quot;%2&quot; gespeichert werden: %3</source>
        <translation>The setting &quot;%1&quot; could not be saved in &quot;%2&quot;: %3</translation>
    </message>
</context>
<context>
    <name>SongCommands</name>
    <message>
        <source>--format muss 0 oder 1 sein.</source>
        <translation>--format must be 0 or 1.</translation>
    </message>
    <message>
        <source>Es fehlt die Zieldatei (-o DATEI).</source>
        <translation>The target file is missing (-o FILE).</translation>
    </message>
    <message>
        <source>Ein Audio-Lied wird nicht als Midi-Datei gespeichert: -o der Befehle, die es ändern, schreibt seine Zeilen als LRC-Datei.</source>
        <translation>An audio song is not saved as a MIDI file: -o of the commands that change it writes its lines as an LRC file.</translation>
    </message>
</context>
<context>
    <name>SongLyricsReader</name>
    <message>
        <source>Fehler beim Einlesen der Lyrics oder unbekanntes Lyrics-Format!</source>
        <translation>Error reading the lyrics, or unknown lyrics format!</translation>
    </message>
</context>
<context>
    <name>SongReport</name>
    <message>
        <source>Audiodatei</source>
        <translation>Audio file</translation>
    </message>
    <message>
        <source>1 Kanal</source>
        <translation>1 channel</translation>
    </message>
    <message>
        <source>%1 Kanäle</source>
        <translation>%1 channels</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Interpret</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>Schlaggitter</source>
        <translation>Beat grid</translation>
    </message>
    <message>
        <source>%1 bpm, erster Schlag bei %2 ms</source>
        <translation>%1 bpm, first beat at %2 ms</translation>
    </message>
    <message>
        <source>kein gleichmäßiger Schlag gefunden, 120 bpm angenommen</source>
        <translation>no steady beat found, 120 bpm assumed</translation>
    </message>
    <message>
        <source>Tonart laut Tags</source>
        <translation>Key from the tags</translation>
    </message>
    <message>
        <source>Tonart beim Spielen</source>
        <translation>Key as played</translation>
    </message>
    <message>
        <source>%1 Halbtöne</source>
        <translation>%1 semitones</translation>
    </message>
    <message>
        <source>Tempo beim Spielen</source>
        <translation>Tempo as played</translation>
    </message>
    <message>
        <source>LRC-Datei</source>
        <translation>LRC file</translation>
    </message>
    <message>
        <source> (noch keine)</source>
        <translation> (none yet)</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>unbekannt (%1)</source>
        <translation>unknown (%1)</translation>
    </message>
    <message>
        <source>%1 (Sicherheit %2)</source>
        <translation>%1 (confidence %2)</translation>
    </message>
    <message>
        <source>Tick %1, %2 ms, Takt %3:%4.%5, Tempo %6 (%7 µs), %8/%9</source>
        <translation>Tick %1, %2 ms, bar %3:%4.%5, tempo %6 (%7 µs), %8/%9</translation>
    </message>
    <message>
        <source>%1 Ereignisse, TrkEventCounter %2, TrkLyricsCounter %3%4</source>
        <translation>%1 events, TrkEventCounter %2, TrkLyricsCounter %3%4</translation>
    </message>
</context>
<context>
    <name>SongSummary</name>
    <message>
        <source>Eine Setliste kann keine Setliste enthalten</source>
        <translation>A set list cannot contain a set list</translation>
    </message>
    <message>
        <source>Die Datei fehlt.</source>
        <translation>The file is missing.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, kein Lied.</source>
        <translation>That is a folder, not a song.</translation>
    </message>
    <message>
        <source>Keine Midi-Datei: %1</source>
        <translation>Not a MIDI file: %1</translation>
    </message>
</context>
<context>
    <name>SongTranspose</name>
    <message>
        <source>Transponierungsergebniss außerhalb des gültigen Bereichs!</source>
        <translation>Transposition result outside the valid range!</translation>
    </message>
</context>
<context>
    <name>SongWriter</name>
    <message>
        <source>Das Lied hat zu viele Spuren für eine Midi-Datei!</source>
        <translation>The song has too many tracks for a MIDI file!</translation>
    </message>
    <message>
        <source>Die weiteren Strophen (Spur %1) stehen im Format 0 als Text-Ereignisse in der einen Spur; als Liedtext bleibt die erste Strophe.</source>
        <translation>In format 0 the further verses (track %1) are text events in the one track; the first verse stays as the lyrics.</translation>
    </message>
</context>
<context>
    <name>SoundFont</name>
    <message>
        <source>Es wurde keine SoundFont-Datei gefunden. Bitte in der Einstellung &quot;SoundFontPath&quot; eine SoundFont (.sf2/.sf3) angeben oder das Paket &quot;timgm6mb-soundfont&quot; installieren.<byte value="xd"/>
Der Software-Synthesizer steht nicht zur Verfügung.</source>
        <translation>No SoundFont file was found. Please name a SoundFont (.sf2/.sf3) in the setting &quot;SoundFontPath&quot; or install the package &quot;timgm6mb-soundfont&quot;.<byte value="xd"/>
The software synthesizer is not available.</translation>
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
    <name>StageLines</name>
    <message>
        <source>Kein Lied geöffnet</source>
        <extracomment>the stage view&apos;s and the band page&apos;s word when there is nothing to show; Lied → song, Text → lyrics</extracomment>
        <translation>No song open</translation>
    </message>
    <message>
        <source>Dieses Lied hat keinen Text</source>
        <translation>This song has no lyrics</translation>
    </message>
</context>
<context>
    <name>TDocument</name>
    <message>
        <source>Text laden</source>
        <extracomment>an undo step; Text → lyrics</extracomment>
        <translation>Load lyrics</translation>
    </message>
    <message>
        <source>Text bearbeiten</source>
        <translation>Edit lyrics</translation>
    </message>
    <message>
        <source>Zeiten aufnehmen</source>
        <extracomment>an undo step; Aufnahme (timing by tapping) → capture</extracomment>
        <translation>Capture timing</translation>
    </message>
    <message>
        <source>Das Tempo eines Audio-Liedes wird in Prozent geändert (50 bis 150 %).</source>
        <translation>The tempo of an audio song is changed in percent (50 to 150 %).</translation>
    </message>
    <message>
        <source>Tempo ändern</source>
        <translation>Change tempo</translation>
    </message>
    <message>
        <source>Nur das Tempo eines Audio-Liedes wird in Prozent geändert.</source>
        <translation>Only the tempo of an audio song is changed in percent.</translation>
    </message>
    <message>
        <source>Das Tempo eines Audio-Liedes reicht von 50 bis 150 % (nicht %1 %).</source>
        <translation>The tempo of an audio song ranges from 50 to 150 % (not %1 %).</translation>
    </message>
    <message>
        <source>Lyrics-Versatz</source>
        <extracomment>an undo step; Versatz → offset</extracomment>
        <translation>Lyrics offset</translation>
    </message>
    <message>
        <source>DKE importieren</source>
        <translation>Import DKE</translation>
    </message>
    <message>
        <source>LRC importieren</source>
        <translation>Import LRC</translation>
    </message>
    <message>
        <source>Ein Audio-Lied sendet keine Midi-Daten und hat daher keine Zeilö-Daten.</source>
        <translation>An audio song sends no MIDI data and so has no Zeilö data.</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&quot;%1&quot; wird nicht geschrieben: eine Audiodatei bleibt, wie sie ist; die Zeilen, die Tonart und das Tempo eines Audio-Liedes werden in eine LRC-Datei gespeichert.</source>
        <translation>&quot;%1&quot; is not written: an audio file stays as it is; the lines, the key and the tempo of an audio song are saved in an LRC file.</translation>
    </message>
    <message>
        <source>Zeiten aus der Melodie</source>
        <translation>Timing from the melody</translation>
    </message>
    <message>
        <source>Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>Memory allocation error: please provide more memory!</translation>
    </message>
    <message>
        <source>Ein Audio-Lied lässt sich nur bis -6 oder +6 Halbtöne von seiner eigenen Tonart verschieben (hier %1 bis %2).</source>
        <translation>An audio song can only be moved up to -6 or +6 semitones from its own key (here %1 to %2).</translation>
    </message>
    <message>
        <source>Transponieren</source>
        <translation>Transpose</translation>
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
    <name>TRecoveryFolder</name>
    <message>
        <source>Der Ordner &quot;%1&quot; für die Wiederherstellung kann nicht angelegt werden.</source>
        <translation>The recovery folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Die Angaben zur Wiederherstellung sind unlesbar.</source>
        <translation>The recovery information cannot be read.</translation>
    </message>
    <message>
        <source>Die gesicherten Zeilen sind zu viele.</source>
        <translation>There are too many saved lines.</translation>
    </message>
    <message>
        <source>Die Sicherungskopie von &quot;%1&quot; lässt sich nicht lesen: %2</source>
        <translation>The backup copy of &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Sicherungskopie von &quot;%1&quot; nennt keine LRC-Datei.</source>
        <translation>The backup copy of &quot;%1&quot; names no LRC file.</translation>
    </message>
</context>
<context>
    <name>TVSTiForm</name>
    <message>
        <source>Es ist kein Audiogerät ausgewählt.</source>
        <extracomment>Audiogerät → audio device; &quot;Software-Synthesizer&quot; is the name of the output and stays as it is</extracomment>
        <translation>No audio device is selected.</translation>
    </message>
    <message>
        <source>Das Audiogerät &quot;%1&quot; lässt sich nicht starten: %2</source>
        <translation>The audio device &quot;%1&quot; cannot be started: %2</translation>
    </message>
    <message>
        <source>Das Audiogerät &quot;%1&quot; läuft mit %2 Hz; in diese Abtastrate lässt sich nicht umrechnen.</source>
        <translation>The audio device &quot;%1&quot; runs at %2 Hz; audio cannot be converted to this sample rate.</translation>
    </message>
    <message>
        <source>Blockgröße: %1 Frames<byte value="xd"/>AudioLatencyTime: %2<byte value="xd"/>AudioUpdatePeriod: %3<byte value="xd"/>AudioBufferTime: %4<byte value="xd"/>DeviceSampleRate: %5</source>
        <translation>Block size: %1 frames<byte value="xd"/>AudioLatencyTime: %2<byte value="xd"/>AudioUpdatePeriod: %3<byte value="xd"/>AudioBufferTime: %4<byte value="xd"/>DeviceSampleRate: %5</translation>
    </message>
    <message>
        <source>Fehler beim Starten der Audioausgabe: %1</source>
        <translation>Error starting the audio output: %1</translation>
    </message>
    <message>
        <source>Das Audiogerät %1 gibt es nicht.</source>
        <translation>The audio device %1 does not exist.</translation>
    </message>
    <message>
        <source>Es wird keine SoundFont geladen.</source>
        <translation>No SoundFont is loaded.</translation>
    </message>
    <message>
        <source>&quot;Software-Synthesizer&quot; Renderfehler beim Start.</source>
        <translation>&quot;Software-Synthesizer&quot; rendering error at the start.</translation>
    </message>
    <message>
        <source> Software-Synthesizer wird geladen ....</source>
        <translation> Loading the software synthesizer ....</translation>
    </message>
</context>
<context>
    <name>TempoChange</name>
    <message>
        <source>Das Tempo kann nicht auf %1 Schläge pro Minute gesenkt werden!</source>
        <translation>The tempo cannot be lowered to %1 beats per minute!</translation>
    </message>
    <message>
        <source>Das Tempo kann nicht auf %1 Schläge pro Minute erhöht werden!</source>
        <translation>The tempo cannot be raised to %1 beats per minute!</translation>
    </message>
    <message>
        <source>Das Tempo kann nicht auf %1 % gesenkt werden!</source>
        <translation>The tempo cannot be lowered to %1 %!</translation>
    </message>
    <message>
        <source>Das Tempo kann nicht auf %1 % erhöht werden!</source>
        <translation>The tempo cannot be raised to %1 %!</translation>
    </message>
</context>
<context>
    <name>TempoMap</name>
    <message>
        <source>Fehler in der MidiDatei: Die Zeitbasis oder Taktart ergibt keine Ticks pro Schlag!</source>
        <translation>Error in the MIDI file: the time base or time signature gives no ticks per beat!</translation>
    </message>
    <message>
        <source>Fehler in der MidiDatei: Das Lied ist zu lang!</source>
        <translation>Error in the MIDI file: the song is too long!</translation>
    </message>
</context>
<context>
    <name>TextEditing</name>
    <message>
        <source>Der Text ist leer - die Bearbeitung bleibt offen.</source>
        <translation>The lyrics are empty - editing stays open.</translation>
    </message>
</context>
<context>
    <name>TextImport</name>
    <message>
        <source>Die Datei &quot;%1&quot;<byte value="xd"/>ist leer - Vorgang wird abgebrochen!</source>
        <translation>The file &quot;%1&quot;<byte value="xd"/>is empty - operation cancelled!</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot;<byte value="xd"/>hat mehr als %2 Zeilen, so lang ist kein Liedtext - Vorgang wird abgebrochen!</source>
        <translation>The file &quot;%1&quot;<byte value="xd"/>has more than %2 lines, no lyrics are that long - operation cancelled!</translation>
    </message>
</context>
<context>
    <name>TextTools</name>
    <message>
        <source>Sind Songname und Interpret am Anfang des Textes vorhanden?<byte value="xd"/><byte value="xd"/>Wenn Sie mit &quot;Ja&quot; beantworten dann werden zu diesen zwei Zeilen<byte value="xd"/>keine entsprechende Akkordzeilen eingefügt.</source>
        <extracomment>a question answered with Yes or No; Akkordzeile → chord line</extracomment>
        <translation>Are the song title and artist at the start of the lyrics?<byte value="xd"/><byte value="xd"/>If you answer &quot;Yes&quot;, no chord lines<byte value="xd"/>are inserted for these two lines.</translation>
    </message>
</context>
<context>
    <name>TimingCapture</name>
    <message>
        <source>Line: %1 of %2</source>
        <translation>Line: %1 of %2</translation>
    </message>
</context>
<context>
    <name>Transposition</name>
    <message>
        <source>Nach dem Einsatz der Intelligenten Transponierung sind<byte value="xd"/>Änderungen am Text nur noch nach Speichern<byte value="xd"/>und erneutem Öffnen der Midi-Datei möglich!</source>
        <translation>After intelligent transposition, the lyrics<byte value="xd"/>can only be changed after saving<byte value="xd"/>and opening the MIDI file again!</translation>
    </message>
</context>
<context>
    <name>WavFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; lässt sich nicht anlegen.</source>
        <translation>The file &quot;%1&quot; cannot be created.</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gespeichert werden: %2</source>
        <translation>The file &quot;%1&quot; could not be saved: %2</translation>
    </message>
</context>
<context>
    <name>ZeiloBuilder</name>
    <message>
        <source>Speicherzuordnungsfehler: Bitte mehr Speicher!</source>
        <translation>Memory allocation error: please provide more memory!</translation>
    </message>
</context>
<context>
    <name>ZeiloHitPoints</name>
    <message>
        <source>Es werden nicht mehr als 10000 Zeilen unterstützt!</source>
        <translation>No more than 10000 lines are supported!</translation>
    </message>
</context>
<context>
    <name>kantiro::bandview::TBandServer</name>
    <message>
        <source>&quot;%1&quot; ist keine IP-Adresse.</source>
        <translation>&quot;%1&quot; is not an IP address.</translation>
    </message>
    <message>
        <source>Der Port %1 ist schon belegt (von einem anderen Programm oder einem zweiten Kantiro). Bitte einen anderen Port wählen.</source>
        <translation>Port %1 is already in use (by another program or a second Kantiro). Please choose another port.</translation>
    </message>
    <message>
        <source>Die Adresse %1 gehört zu keiner Netzwerkverbindung dieses Rechners.</source>
        <translation>The address %1 belongs to no network connection of this computer.</translation>
    </message>
    <message>
        <source>Der Port %1 darf nicht benutzt werden (Ports unter 1024 sind dem System vorbehalten).</source>
        <translation>Port %1 may not be used (ports below 1024 are reserved for the system).</translation>
    </message>
    <message>
        <source>Die Bandansicht kann nicht auf Port %1 lauschen: %2</source>
        <translation>The band view cannot listen on port %1: %2</translation>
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
    <message>
        <source>Midifile %1</source>
        <translation>MIDI file %1</translation>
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
