/*
 * Builds the text and JSON reports of an opened song. These are the song's fields under their own
 * names, an audio song's part, its found key, a lyric listing, and a dump of every event. The text
 * and JSON forms walk the same structures. Events are reached by following each track's
 * TrkFirstEvent through NextEvent until null. Audio details come from song.Audio and are only
 * produced when it is set, placed before the MIDI part in text and inserted as an "Audio" member
 * in JSON.
 */
#include "song_report.h"

#include "document/song_summary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>

#include <cmath>

namespace kantiro::cli {

namespace {

// Each byte becomes two uppercase hex digits, separated by single spaces. For example, the bytes
// 0x0A and 0xFF give "0A FF". Iterating as unsigned char keeps bytes above 0x7F from turning
// negative, and an empty input gives an empty string.
QString HexBytes(const std::string& bytes)
{
    QString text;
    for (unsigned char b : bytes) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper();
    }
    return text;
}

// Counts the linked events directly. The reports show this count next to the stored
// TrkEventCounter.
int EventCount(const TMyTrack& track)
{
    int count = 0;
    for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
        ++count;
    return count;
}

QJsonArray TempoJson(const TSong& song)
{
    QJsonArray list;
    for (const TTempo& t : song.TempoArray)
        list.append(QJsonObject{{"SongPosition", t.SongPosition}, {"TempoLongInt", t.TempoLongInt}, {"Tempo", t.Tempo}});
    return list;
}

QJsonArray TimeSignJson(const TSong& song)
{
    QJsonArray list;
    for (const TTimeSign& s : song.TimeSignArray)
        list.append(QJsonObject{{"SongPosition", s.SongPosition}, {"Numerator", s.Numerator}, {"Denominator", s.Denominator}});
    return list;
}

QJsonArray TimeZoneJson(const TSong& song)
{
    QJsonArray list;
    // Bounded by TimeZoneArrayElements rather than by the array's size, so only that many zones
    // are reported.
    for (int32_t i = 0; i < song.TimeZoneArrayElements; ++i) {
        const TTimeZone& z = song.TimeZoneArray[static_cast<size_t>(i)];
        list.append(QJsonObject{{"SongPosition", z.SongPosition}, {"Time", z.Time}, {"Measure", z.Measure},
                                {"Beat", z.Beat}, {"Ticks", z.Ticks}, {"Tempo", z.Tempo},
                                {"TempoLongInt", z.TempoLongInt}, {"TS_Numerator", z.TS_Numerator},
                                {"TS_Denominator", z.TS_Denominator}});
    }
    return list;
}

QJsonArray TracksJson(const TSong& song)
{
    QJsonArray list;
    for (const TMyTrack& track : song.MidiTrack)
        list.append(QJsonObject{{"TrkEventCounter", track.TrkEventCounter}, {"EventCount", EventCount(track)},
                                {"TrkOldLyrics", track.TrkOldLyrics}, {"TrkOldZeiloe", track.TrkOldZeiloe},
                                {"TrkLyricsCounter", track.TrkLyricsCounter}});
    return list;
}

QJsonArray LyricsJson(const TSong& song)
{
    QJsonArray list;
    // Bounded by LyricsLineCount.
    for (size_t i = 0; i < song.LyricsLineCount(); ++i) {
        const TLyrics& line = song.LyricsArray[i];
        list.append(QJsonObject{{"SongPosition", line.SongPosition}, {"MTC", line.MTC}, {"Text", line.Text}});
    }
    return list;
}

QJsonArray OtherVersesJson(const TSong& song)
{
    QJsonArray list;
    for (int track : song.OtherVerseTracks)
        list.append(track);
    return list;
}

QJsonArray BassJson(const TSong& song)
{
    QJsonArray list;
    // Lists every entry of BassOnChannel as a boolean, 0-based. The text report instead shows
    // channel numbers 1 to 16.
    for (bool bass : song.BassOnChannel)
        list.append(bass);
    return list;
}

// Copies the event's fields unchanged. Both Value entries are written whatever the DType is, and
// Meta is written as hex text.
QJsonObject EventJson(const TypMidiEvent& e)
{
    return QJsonObject{{"Position", e.Position}, {"TimePosition", e.TimePosition}, {"Command", e.Command},
                       {"DType", e.DType},       {"MType", e.MType},               {"DLength", e.DLength},
                       {"Value", QJsonArray{e.Value[0], e.Value[1]}},           {"Meta", HexBytes(e.Meta)}};
}

// Adds a plus sign only to positive values: 3 gives "+3", 0 gives "0" and -2 gives "-2".
QString Signed(int value)
{
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QJsonObject AudioJson(const TSong& song)
{
    // Dereferences song.Audio without a check; SongInfoJson calls this only when Audio is set.
    const TAudioSong& audio = *song.Audio;
    return QJsonObject{{"File", audio.FileName},
                       {"Format", audio.Format},
                       {"SampleRate", audio.SampleRate},
                       {"Channels", audio.Channels},
                       {"LengthMs", audio.LengthMs},
                       {"Bpm", audio.Bpm},
                       {"BeatFound", audio.BeatFound},
                       {"FirstBeatMs", audio.FirstBeatMs},
                       {"Title", SummarizeOpenSong(song).Title},
                       {"Artist", audio.Artist},
                       {"TagKey", audio.TagKey},
                       {"Key", audio.Key},
                       {"Tempo", audio.Tempo},
                       {"Sidecar", audio.SidecarFile},
                       {"SidecarExists", QFileInfo::exists(audio.SidecarFile)},
                       {"LyricLines", static_cast<int>(song.LyricsLineCount())}};
}

// What an audio song is, before what every song has.
QString AudioInfoText(const TSong& song)
{
    // Requires a non-null song.Audio, as SongInfoText ensures.
    const TAudioSong& audio = *song.Audio;
    QString text;
    const auto line = [&text](const QString& name, const QString& value) { text += name + QStringLiteral(": ") + value + u'\n'; };
    line(QCoreApplication::translate("SongReport", "Audiodatei"), audio.FileName);
    line(QStringLiteral("Format"),
         QStringLiteral("%1, %2 Hz, %3")
             .arg(audio.Format)
             .arg(audio.SampleRate)
             .arg(audio.Channels == 1 ? QCoreApplication::translate("SongReport", "1 Kanal")
                                      : QCoreApplication::translate("SongReport", "%1 Kanäle").arg(audio.Channels)));
    line(QCoreApplication::translate("SongReport", "Länge"),
         QStringLiteral("%1 ms (%2)").arg(audio.LengthMs).arg(LengthText(audio.LengthMs)));
    line(QCoreApplication::translate("SongReport", "Titel"), SummarizeOpenSong(song).Title);
    if (!audio.Artist.isEmpty())
        line(QCoreApplication::translate("SongReport", "Interpret"), audio.Artist);
    // With a found beat, the tempo is shown with two decimals and the first beat in milliseconds;
    // otherwise a fixed text about an assumed 120 bpm is shown.
    line(QCoreApplication::translate("SongReport", "Schlaggitter"),
         audio.BeatFound ? QCoreApplication::translate("SongReport", "%1 bpm, erster Schlag bei %2 ms")
                               .arg(audio.Bpm, 0, 'f', 2)
                               .arg(audio.FirstBeatMs)
                         : QCoreApplication::translate("SongReport", "kein gleichmäßiger Schlag gefunden, 120 bpm angenommen"));
    // The tag's key line appears only when the tag is non-empty, with KeyNameOfTag's name in
    // parentheses.
    if (!audio.TagKey.isEmpty())
        line(QCoreApplication::translate("SongReport", "Tonart laut Tags"),
             QStringLiteral("%1 (%2)").arg(audio.TagKey, KeyNameOfTag(audio.TagKey)));
    line(QCoreApplication::translate("SongReport", "Tonart beim Spielen"),
         QCoreApplication::translate("SongReport", "%1 Halbtöne").arg(Signed(audio.Key)));
    line(QCoreApplication::translate("SongReport", "Tempo beim Spielen"), QStringLiteral("%1 %").arg(audio.Tempo));
    line(QCoreApplication::translate("SongReport", "LRC-Datei"),
         audio.SidecarFile +
             (QFileInfo::exists(audio.SidecarFile) ? QString() : QCoreApplication::translate("SongReport", " (noch keine)")));
    line(QCoreApplication::translate("SongReport", "Zeilen"), QString::number(song.LyricsLineCount()));
    return text;
}

}  // namespace

// Confidence is rounded to two decimals as a number. For example, 0.8749 becomes round(87.49) /
// 100, which is 0.87.
QJsonValue FoundKeyJson(const TFoundKey& key)
{
    if (!key.Known)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{"Name", key.Name()},
                       {"Root", key.Key.Root},
                       {"Mode", key.Key.Mode == TKeyMode::Minor ? QStringLiteral("minor") : QStringLiteral("major")},
                       {"Confidence", std::round(key.Confidence * 100) / 100}};
}

QString FoundKeyText(const TFoundKey& key)
{
    if (!key.Known)
        return QCoreApplication::translate("SongReport", "unbekannt (%1)").arg(key.Why);
    // The text form also shows two decimals, through the 'f' format with precision 2.
    return QCoreApplication::translate("SongReport", "%1 (Sicherheit %2)").arg(key.ShownName()).arg(key.Confidence, 0, 'f', 2);
}

// The MIDI fields are always present; the "Audio" object is added only for an audio song.
QJsonObject SongInfoJson(const TSong& song)
{
    QJsonObject info = MidiInfoJson(song);
    if (song.Audio)
        info.insert(QStringLiteral("Audio"), AudioJson(song));
    return info;
}

// The audio block comes first and the fields every song has follow.
QString SongInfoText(const TSong& song)
{
    return (song.Audio ? AudioInfoText(song) : QString()) + MidiInfoText(song);
}

QJsonObject MidiInfoJson(const TSong& song)
{
    return QJsonObject{{"MidiFileFormat", song.MidiFileFormat},
                       {"NumberOfSourceTracks", song.NumberOfSourceTracks},
                       {"TimeBase", song.TimeBase},
                       {"MaxSongPosition", song.MaxSongPosition},
                       {"MaxSongPositionMeasure", song.MaxSongPositionMeasure},
                       {"SongLength", song.SongLength},
                       {"TempoArray", TempoJson(song)},
                       {"TimeSignArray", TimeSignJson(song)},
                       {"TimeZoneArray", TimeZoneJson(song)},
                       {"Tracks", TracksJson(song)},
                       {"ZeiloReadControllerTrack", song.ZeiloReadControllerTrack},
                       {"ZeiloReadCmdController", song.ZeiloReadCmdController},
                       {"ZeiloReadMidiChannel", song.ZeiloReadMidiChannel},
                       {"BassOnChannel", BassJson(song)},
                       {"LyricsEncoding", LyricsEncodingName(song.LyricsEncoding)},
                       {"OtherVerseTracks", OtherVersesJson(song)},
                       {"Key", FoundKeyJson(FindSongKey(song))},
                       {"LyricsArray", LyricsJson(song)}};
}

QString MidiInfoText(const TSong& song)
{
    QString text;
    const auto line = [&text](const QString& name, const QString& value) { text += name + QStringLiteral(": ") + value + u'\n'; };
    line(QStringLiteral("MidiFileFormat"), QString::number(song.MidiFileFormat));
    line(QStringLiteral("NumberOfSourceTracks"), QString::number(song.NumberOfSourceTracks));
    line(QStringLiteral("TimeBase"), QString::number(song.TimeBase));
    line(QStringLiteral("MaxSongPosition"), QString::number(song.MaxSongPosition));
    line(QStringLiteral("MaxSongPositionMeasure"), QString::number(song.MaxSongPositionMeasure));
    line(QStringLiteral("SongLength"), QStringLiteral("%1 ms").arg(song.SongLength));
    // Bounded by TimeZoneArrayElements, as in TimeZoneJson.
    for (int32_t i = 0; i < song.TimeZoneArrayElements; ++i) {
        const TTimeZone& z = song.TimeZoneArray[static_cast<size_t>(i)];
        line(QStringLiteral("TimeZone %1").arg(i),
             QCoreApplication::translate("SongReport", "Tick %1, %2 ms, Takt %3:%4.%5, Tempo %6 (%7 µs), %8/%9")
                 .arg(z.SongPosition)
                 .arg(z.Time)
                 .arg(z.Measure)
                 .arg(z.Beat)
                 .arg(z.Ticks)
                 .arg(z.Tempo)
                 .arg(z.TempoLongInt)
                 .arg(z.TS_Numerator)
                 .arg(z.TS_Denominator));
    }
    for (int t = 0; t < song.TrackCount(); ++t) {
        const TMyTrack& track = song.MidiTrack[static_cast<size_t>(t)];
        // Tracks below NumberOfSourceTracks get no label, the track at exactly that index is
        // labelled Lyrics, and every later one Zeiloe. For example, with 3 source tracks, tracks 0
        // to 2 are unlabelled, 3 is "(Lyrics)" and 4 onward are "(Zeiloe)".
        QString role = t < song.NumberOfSourceTracks ? QString() : t == song.NumberOfSourceTracks ? QStringLiteral(" (Lyrics)") : QStringLiteral(" (Zeiloe)");
        if (track.TrkOldLyrics)
            role += QStringLiteral(" TrkOldLyrics");
        if (track.TrkOldZeiloe)
            role += QStringLiteral(" TrkOldZeiloe");
        line(QStringLiteral("Track %1").arg(t),
             QCoreApplication::translate("SongReport", "%1 Ereignisse, TrkEventCounter %2, TrkLyricsCounter %3%4")
                 .arg(EventCount(track))
                 .arg(track.TrkEventCounter)
                 .arg(track.TrkLyricsCounter)
                 .arg(role));
    }
    line(QStringLiteral("ZeiloReadControllerTrack"), QString::number(song.ZeiloReadControllerTrack));
    line(QStringLiteral("ZeiloReadCmdController"), QString::number(song.ZeiloReadCmdController));
    line(QStringLiteral("ZeiloReadMidiChannel"), QString::number(song.ZeiloReadMidiChannel));
    QStringList bass;
    // Reads only the first 16 entries and prints them 1-based, so index 9 appears as channel 10.
    // No bass channels prints "-".
    for (int c = 0; c < 16; ++c)
        if (song.BassOnChannel[static_cast<size_t>(c)])
            bass.append(QString::number(c + 1));
    line(QStringLiteral("BassOnChannel"), bass.isEmpty() ? QStringLiteral("-") : bass.join(QStringLiteral(", ")));
    // Shows the raw LyricsArrayElements field, while LyricsJson and the audio line count with
    // LyricsLineCount.
    line(QStringLiteral("LyricsArrayElements"), QString::number(song.LyricsArrayElements));
    line(QStringLiteral("LyricsEncoding"), LyricsEncodingName(song.LyricsEncoding));
    line(QStringLiteral("Key"), FoundKeyText(FindSongKey(song)));
    // The line is omitted entirely when there are no other verse tracks.
    if (!song.OtherVerseTracks.empty()) {
        QStringList tracks;
        for (int track : song.OtherVerseTracks)
            tracks.append(QString::number(track));
        line(QStringLiteral("OtherVerseTracks"), tracks.join(QStringLiteral(", ")));
    }
    return text;
}

// Each line is its MTC stamp, one space and its text, ended by a newline. A song without lyric
// lines gives an empty string.
QString LyricsListing(const TSong& song)
{
    QString text;
    for (size_t i = 0; i < song.LyricsLineCount(); ++i)
        text += song.LyricsArray[i].MTC + u' ' + song.LyricsArray[i].Text + u'\n';
    return text;
}

// One object per track in MidiTrack order, each holding that track's events in list order.
QJsonObject EventDumpJson(const TSong& song)
{
    QJsonArray tracks;
    for (const TMyTrack& track : song.MidiTrack) {
        QJsonArray events;
        for (PtrMidiEvent e = track.TrkFirstEvent; e; e = e->NextEvent)
            events.append(EventJson(*e));
        tracks.append(QJsonObject{{"Events", events}});
    }
    return QJsonObject{{"Tracks", tracks}};
}

QString EventDumpText(const TSong& song)
{
    QString text;
    for (int t = 0; t < song.TrackCount(); ++t) {
        text += QStringLiteral("Track %1\n").arg(t);
        for (PtrMidiEvent e = song.MidiTrack[static_cast<size_t>(t)].TrkFirstEvent; e; e = e->NextEvent) {
            // Command in uppercase hex, padded to two digits: 144 gives "90" and 9 gives "09".
            const QString command = QString::number(e->Command, 16).toUpper().rightJustified(2, u'0');
            // Tick position and time are each right-aligned to a width of 8.
            text += QStringLiteral("  %1 %2 ms  %3").arg(e->Position, 8).arg(e->TimePosition, 8).arg(command);
            // Channel events show their two data values; every other kind shows its MType and its
            // Meta bytes in hex.
            if (e->DType == kDTypeChannel)
                text += QStringLiteral(" %1 %2\n").arg(e->Value[0]).arg(e->Value[1]);
            else
                text += QStringLiteral(" Typ %1 [%2]\n").arg(e->MType).arg(HexBytes(e->Meta));
        }
    }
    return text;
}

}  // namespace kantiro::cli
