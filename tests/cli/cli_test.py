#!/usr/bin/env python3
"""Black-box tests of kantiro-cli's song commands: exit codes, messages and JSON output."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from cli_support import *  # noqa: F401,F403


class Usage(unittest.TestCase):
    def test_help_and_version(self):
        self.assertEqual(run("--help").returncode, 0)
        self.assertIn("kantiro-cli", run("--version").stdout)

    def test_bad_usage_exits_with_2(self):
        for args in ([], ["frobnicate"], ["info"], ["info", DEMO, "--bogus"], ["convert", DEMO, "--format", "2", "-o", "x"],
                     ["info", DEMO, "--set", "NoSuchSetting=1"]):
            with self.subTest(args=args):
                result = run(*args) if args else subprocess.run([CLI], capture_output=True, text=True)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.strip())

    def test_missing_settings_file_is_bad_usage(self):
        result = subprocess.run([CLI, "info", DEMO, "--settings", "/nonexistent/k.ini"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


class Info(unittest.TestCase):
    def test_json_of_the_demo_song(self):
        result = run("info", DEMO, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        info = json.loads(result.stdout)
        self.assertEqual(info["MidiFileFormat"], 1)
        self.assertEqual(info["NumberOfSourceTracks"], 4)
        self.assertEqual(info["TimeBase"], 480)
        self.assertEqual(len(info["Tracks"]), 6)
        self.assertTrue(info["Tracks"][1]["TrkOldLyrics"])
        self.assertEqual(info["TimeZoneArray"][0]["Tempo"], 100)
        self.assertEqual(info["TempoArray"][0]["TempoLongInt"], 600000)
        self.assertEqual(info["TimeSignArray"][0]["Numerator"], 4)
        self.assertTrue(info["BassOnChannel"][1])
        for key in ("MaxSongPosition", "MaxSongPositionMeasure", "SongLength", "ZeiloReadControllerTrack",
                    "ZeiloReadCmdController", "ZeiloReadMidiChannel"):
            self.assertIn(key, info)

    def test_lyrics_encoding_of_the_song(self):
        self.assertEqual(json.loads(run("info", DEMO, "--json").stdout)["LyricsEncoding"], "Windows-1252")
        utf8 = os.path.join(CORPUS, "dmp_mozart_konigdernacht.mid")
        if not os.path.exists(utf8):
            self.skipTest("corpus absent")
        info = json.loads(run("info", utf8, "--json").stdout)
        self.assertEqual(info["LyricsEncoding"], "UTF-8")
        self.assertEqual(info["LyricsArray"][0]["Text"], "Der Hölle Rache kocht in meinem Herzen,")

    def test_broken_file_exits_with_3_and_its_message(self):
        with tempfile.NamedTemporaryFile(suffix=".mid") as broken:
            broken.write(b"MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xF4")
            broken.flush()
            result = run("info", broken.name)
        self.assertEqual(result.returncode, 3)
        self.assertIn("Fehler", result.stderr)

    def test_set_overrides_a_setting(self):
        path = os.path.join(CORPUS, "jazz_test-running-status-metaevent.mid")
        if not os.path.exists(path):
            self.skipTest("corpus absent")
        lenient = run("info", path)
        strict = run("info", path, "--set", "PrevCommandMode=0")
        self.assertEqual(lenient.returncode, 0, lenient.stderr)
        self.assertEqual(strict.returncode, 3)
        self.assertIn("Fehler in der MidiDatei!", strict.stderr)


class DumpAndConvert(unittest.TestCase):
    def events(self, path, *flags):
        result = run("dump", path, "--json", *flags)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)["Tracks"]

    def test_decode_only_has_no_times(self):
        tracks = self.events(DEMO, "--decode-only")
        self.assertEqual(len(tracks), 6)
        first = tracks[0]["Events"][0]
        self.assertEqual(set(first), {"Position", "TimePosition", "Command", "DType", "MType", "DLength", "Value", "Meta"})
        self.assertEqual(first["Meta"], "00")
        self.assertTrue(all(e["TimePosition"] == 0 for t in tracks for e in t["Events"]))
        self.assertTrue(any(e["TimePosition"] > 0 for t in self.events(DEMO) for e in t["Events"]))

    def test_convert_to_both_formats(self):
        with tempfile.TemporaryDirectory() as folder:
            for fmt, tracks in (("0", 1), ("1", 4)):
                out = os.path.join(folder, f"f{fmt}.mid")
                result = run("convert", DEMO, "--format", fmt, "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr)
                info = json.loads(run("info", out, "--json").stdout)
                self.assertEqual(info["MidiFileFormat"], int(fmt))
                self.assertEqual(info["NumberOfSourceTracks"], tracks)
            unwritable = run("convert", DEMO, "--format", "1", "-o", os.path.join(folder, "no", "x.mid"))
            self.assertEqual(unwritable.returncode, 3)
            self.assertIn("konnte nicht gespeichert werden", unwritable.stderr)


class Autotime(InFolder):
    TEXT = DEMO_TEXT

    def test_lines_go_onto_the_melody_and_the_report_says_how(self):
        text = self.write("lied.txt", self.TEXT)
        song, report = self.path("getimt.mid"), self.path("bericht.json")
        result = run("autotime", DEMO, text, "-o", song, "--report", report)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(report, encoding="utf-8") as f:
            timing = json.load(f)
        self.assertEqual(timing["Method"], "melody")
        self.assertEqual((timing["Melody"]["Track"], timing["Melody"]["Channel"], timing["Melody"]["Name"]), (1, 1, "Melodie"))
        self.assertEqual([l["Class"] for l in timing["Lines"]], ["info", "sung", "sung", "blank", "sung"])
        self.assertEqual([l["Syllables"] for l in timing["Lines"]], [0, 6, 5, 0, 5])
        ticks = [l["Tick"] for l in timing["Lines"]]
        self.assertEqual(ticks, sorted(ticks))
        self.assertEqual(ticks[0], ticks[1] - 4, "an info line 4 ticks before its sung line")
        self.assertEqual(ticks[3], ticks[4] - 4, "a blank line 4 ticks before its sung line")
        self.assertEqual([l[11:] for l in lyric_lines(song)], self.TEXT.splitlines())

    def test_the_songs_own_text_lands_where_the_song_has_it(self):
        # The demo's lyrics are timed by hand; its first line stands at 108 as every opened song's.
        text, report = self.path("eigen.txt"), self.path("bericht.json")
        self.assertEqual(run("text-export", DEMO, "-o", text).returncode, 0)
        self.assertEqual(run("autotime", DEMO, text, "--report", report).returncode, 0)
        with open(report, encoding="utf-8") as f:
            ticks = [l["Tick"] for l in json.load(f)["Lines"]]
        own = [l["SongPosition"] for l in json.loads(run("info", DEMO, "--json").stdout)["LyricsArray"]]
        self.assertEqual(ticks[1:], own[1:])

    def test_named_melody_and_bad_input(self):
        text = self.write("lied.txt", self.TEXT)
        report = self.path("bericht.json")
        self.assertEqual(run("autotime", DEMO, text, "--melody", "2", "--report", report).returncode, 0)
        with open(report, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["Melody"]["Track"], 2)
        for args, code in ((["--melody", "1:17"], 2), (["--melody", "eins"], 2), (["--melody", "0"], 2)):
            with self.subTest(args=args):
                result = run("autotime", DEMO, text, "-o", self.path("nie.mid"), *args)
                self.assertEqual(result.returncode, code)
                self.assertTrue(result.stderr.strip())
                self.assertFalse(os.path.exists(self.path("nie.mid")))
        self.assertEqual(run("autotime", DEMO, self.path("fehlt.txt")).returncode, 3)
        self.assertEqual(run("autotime", DEMO, self.write("leer.txt", "")).returncode, 3)

    def test_info_names_no_other_verses_of_a_song_with_one(self):
        info = json.loads(run("info", DEMO, "--json").stdout)
        self.assertEqual(info["OtherVerseTracks"], [])


class LyricsCommands(InFolder):
    def test_lyrics_of_the_demo_song(self):
        lines = lyric_lines(DEMO)
        self.assertEqual(lines[0], "001.01.108 Alle meine Entchen")
        self.assertEqual(lines[-1], "010.01.000 Schwänzchen in die Höh'.")

    def test_import_text_then_edit_with_stamps(self):
        text = self.write("lied.txt", "Am   G\nErste Zeile\nZweite Zeile\n")
        song = self.path("mit-text.mid")
        self.assertEqual(run("import-text", DEMO, text, "-o", song).returncode, 0)
        lines = lyric_lines(song)
        self.assertEqual([l[11:] for l in lines], ["Am   G", "Erste Zeile", "Zweite Zeile"])
        stamped = self.write("stamped.txt", "001.01.108 Am   G\n003.01.000 Erste Zeile\n005.03.000 Zweite Zeile!\n")
        self.assertEqual(run("edit", song, "--mtc", stamped, "-o", song).returncode, 0)
        self.assertEqual(lyric_lines(song)[1:], ["003.01.000 Erste Zeile", "005.03.000 Zweite Zeile!"])
        bad = self.write("bad.txt", "001.01.108 Am   G\n00x.01.000 Erste Zeile\n")
        result = run("edit", song, "--mtc", bad)
        self.assertEqual(result.returncode, 3)
        self.assertIn("kein gültiger Integerwert", result.stderr)

    def test_document_import_and_clean_up_tools(self):
        docx = os.path.join(FIXTURES, "lied.docx")
        if not os.path.exists(docx):
            self.skipTest("fixtures absent")
        song = self.path("lied.mid")
        self.assertEqual(run("import-text", DEMO, docx, "-o", song).returncode, 0)
        with_chords = lyric_lines(song)
        without = run("strip-chords", song).stdout.splitlines()
        self.assertLess(len(without), len(with_chords))
        self.assertTrue(all(not l[11:].startswith("C ") for l in without))
        inserted = run("insert-chord-lines", song, "--title-lines").stdout.splitlines()
        self.assertIn("*", [l[11:] for l in inserted])
        plain = run("strip-punctuation", song).stdout
        self.assertNotIn("!", plain)

    def test_dke_and_text_export_round_trip(self):
        dke = self.path("demo.dke")
        self.assertEqual(run("dke-export", DEMO, "-o", dke).returncode, 0)
        back = self.path("back.mid")
        self.assertEqual(run("dke-import", DEMO, dke, "-o", back).returncode, 0)
        self.assertEqual(lyric_lines(back), lyric_lines(DEMO))
        txt = self.path("demo.txt")
        self.assertEqual(run("text-export", DEMO, "-o", txt).returncode, 0)
        with open(txt, encoding="utf-8-sig") as text:
            self.assertEqual(text.read().splitlines()[0], "Alle meine Entchen")

    def test_lrc_export_and_import(self):
        lrc = self.path("demo.lrc")
        self.assertEqual(run("lrc-export", DEMO, "-o", lrc).returncode, 0)
        with open(lrc, encoding="utf-8") as text:
            exported = text.read().splitlines()
        self.assertEqual(exported[0], "[00:00.14]Alle meine Entchen")
        self.assertTrue(exported[-1].endswith("]Schwänzchen in die Höh'."))
        back = self.path("back.mid")
        self.assertEqual(run("lrc-import", DEMO, lrc, "-o", back).returncode, 0)
        self.assertEqual([l[11:] for l in lyric_lines(back)], [l[11:] for l in lyric_lines(DEMO)])
        self.assertEqual(run("lrc-export", DEMO).returncode, 2)
        broken = self.write("broken.lrc", "[00:01.00]Eins\n[00:0x.00]Zwei\n")
        result = run("lrc-import", DEMO, broken, "-o", self.path("never.mid"))
        self.assertEqual(result.returncode, 3)
        self.assertIn("Zeile 2 der LRC-Datei ist keine gültige Zeit", result.stderr)
        self.assertFalse(os.path.exists(self.path("never.mid")))

    def test_chordpro_import(self):
        cho = self.write("lied.cho", "{title: Entchen}\n{soc}\n[G]Alle meine [D7]Entchen\n{eoc}\n")
        result = run("import-text", DEMO, cho)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([l[11:] for l in result.stdout.splitlines()], ["Entchen", "", "G          D7", "Alle meine Entchen"])

    def test_import_preview_shows_what_the_saved_song_holds_with_umlauts_in_their_columns(self):
        # UTF-8 without a byte-order mark, as editors write it today.
        text = "[C]Schwänzchen [G]in die Höh\nMüllerknecht [D]ging\n"
        for name in ("lied.cho", "lied.txt"):
            source = self.write(name, text if name.endswith(".cho") else "Müllerknecht ging\nŁódź\n")
            shown = run("import-text", DEMO, source)
            self.assertEqual(shown.returncode, 0, shown.stderr)
            out = self.path(name + ".mid")
            self.assertEqual(run("import-text", DEMO, source, "-o", out).returncode, 0)
            self.assertEqual(lyric_lines(out), shown.stdout.splitlines())
            if name.endswith(".cho"):
                self.assertEqual([l[11:] for l in shown.stdout.splitlines()],
                                 ["C           G", "Schwänzchen in die Höh", "             D", "Müllerknecht ging"])
            else:
                self.assertEqual([l[11:] for l in shown.stdout.splitlines()], ["Müllerknecht ging", "Łódź"])

    def test_setlist_names_every_song_and_fails_when_one_is_missing(self):
        shutil.copy(DEMO, self.path("entchen.mid"))
        good = self.write("abend.m3u8", "#EXTM3U\n#EXTINF:26,Entchen\nentchen.mid\n")
        shown = run("setlist", good)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        # The list's own title comes before the song's track name.
        self.assertRegex(shown.stdout, r" 1\. Entchen  0:\d\d  \d+ bpm ")
        self.assertIn("Gesamtlänge: ", shown.stdout)
        bad = self.write("fehlt.m3u", "entchen.mid\nfort.mid\n" + self.path("") + "\n")
        result = run("setlist", bad, "--json")
        self.assertEqual(result.returncode, 3)
        report = json.loads(result.stdout)
        self.assertEqual([e["Found"] for e in report["Entries"]], [True, False, False])
        self.assertEqual(report["Entries"][1]["Problem"], "Die Datei fehlt.")
        self.assertEqual([e["Title"] for e in report["Entries"]], ["entchen", "fort", os.path.basename(self.folder.name)])
        self.assertEqual(report["TotalLengthMs"], report["Entries"][0]["LengthMs"])
        self.assertEqual(run("setlist", self.path("keine.m3u")).returncode, 3)

    def test_karaoke_file_shows_its_lines(self):
        kar = os.path.join(CORPUS, "dmp_twinkle.kar")
        if not os.path.exists(kar):
            self.skipTest("corpus absent")
        lines = lyric_lines(kar)
        self.assertEqual(lines[0].rstrip(), "001.01.108 Twinkle, Twinkle little star;")
        self.assertEqual(lines[1][11:].rstrip(), "How I wonder what you are.")

    def test_dke_question_is_answered_by_the_flags(self):
        dke = self.write("h.dke", "00:01:000 H   E7\n")
        for flag, expected in (("--yes", "Antwort: Ja"), ("--no", "Antwort: Nein")):
            result = run("dke-import", DEMO, dke, flag)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Es wurde \"H\" in die Akkorde gefunden.", result.stderr)
            self.assertIn(expected, result.stderr)


class SongEdits(InFolder):
    def notes(self, path):
        tracks = json.loads(run("dump", path, "--json").stdout)["Tracks"]
        return [e["Value"][0] for t in tracks for e in t["Events"] if e["DType"] == 1 and 0x90 <= e["Command"] <= 0x9F]

    def test_transpose_moves_notes_and_rejects_bad_amounts(self):
        out = self.path("t.mid")
        self.assertEqual(run("transpose", DEMO, "2", "-o", out).returncode, 0)
        self.assertEqual([n - 2 for n in self.notes(out)], self.notes(DEMO))
        lyrics_only = self.path("l.mid")
        self.assertEqual(run("transpose", DEMO, "-3", "--lyrics-only", "-o", lyrics_only).returncode, 0)
        self.assertEqual(self.notes(lyrics_only), self.notes(DEMO))
        for bad in (["10"], ["x"], ["2", "--mode", "5"], ["2", "--sharp", "--flat"]):
            self.assertEqual(run("transpose", DEMO, *bad).returncode, 2, bad)

    def test_tempo_changes_the_first_tempo(self):
        out = self.path("tempo.mid")
        self.assertEqual(run("tempo", DEMO, "20", "-o", out).returncode, 0)
        info = json.loads(run("info", out, "--json").stdout)
        self.assertEqual(info["TimeZoneArray"][0]["Tempo"], 120)
        self.assertEqual(run("tempo", DEMO, "41").returncode, 2)

    def test_offset_moves_the_lyrics_earlier(self):
        out = self.path("offset.mid")
        self.assertEqual(run("offset", DEMO, "600", "-o", out).returncode, 0)
        before, after = lyric_lines(DEMO), lyric_lines(out)
        self.assertEqual(after[1][:10], "003.04.000")  # 600 ms are one beat at 100 per minute
        self.assertEqual(before[1][:10], "004.01.000")

    def test_prompter_data_is_written_and_read_back(self):
        out = self.path("zeilo.mid")
        result = run("prompter", DEMO, "--set", "ZeiloMidiChannel=3", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        view = run("prompter-view", out)
        self.assertEqual(view.returncode, 0, view.stderr)
        self.assertIn("Kennung: KANTIRO4ZEILO", view.stdout)
        self.assertIn("Alle meine Entchen", view.stdout)
        self.assertIn("Cursorbefehle: 5", view.stdout)
        info = json.loads(run("info", out, "--json", "--set", "ZeiloMidiChannel=3").stdout)
        self.assertEqual(info["ZeiloReadMidiChannel"], 3)


class Mends(InFolder):
    """Faults found by using the tool as a musician would."""

    def test_every_line_is_saved_also_past_the_end_of_the_song(self):
        text = os.path.join(FIXTURES, "lied-cp1252.txt")
        if not os.path.exists(text):
            self.skipTest("fixtures absent")
        a, b, c = self.path("a.mid"), self.path("b.mid"), self.path("c.mid")
        self.assertEqual(run("import-text", DEMO, text, "-o", a).returncode, 0)
        shown = run("insert-chord-lines", a).stdout.splitlines()
        self.assertEqual(run("insert-chord-lines", a, "-o", b).returncode, 0)
        self.assertEqual(len(shown), 38)
        self.assertEqual([l[11:] for l in lyric_lines(b)], [l[11:] for l in shown])
        self.assertEqual(run("offset", DEMO, "-6000", "-o", c).returncode, 0)
        self.assertEqual([l[11:] for l in lyric_lines(c)], [l[11:] for l in lyric_lines(DEMO)])
        info = json.loads(run("info", c, "--json").stdout)
        self.assertGreater(info["MaxSongPosition"], json.loads(run("info", DEMO, "--json").stdout)["MaxSongPosition"])

    def test_offset_shows_the_stamps_the_saved_song_holds(self):
        out = self.path("squeezed.mid")
        shown = run("offset", DEMO, "9000")
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(run("offset", DEMO, "9000", "-o", out).returncode, 0)
        self.assertEqual(lyric_lines(out), shown.stdout.splitlines())

    def test_tempo_that_a_tempo_event_cannot_hold_is_refused(self):
        path = os.path.join(CORPUS, "tone_debussy_claire_de_lune.mid")
        if not os.path.exists(path):
            self.skipTest("corpus absent")
        result = run("tempo", path, "-6", "-o", self.path("slow.mid"))
        self.assertEqual(result.returncode, 3)
        self.assertIn("Das Tempo kann nicht auf 2 Schläge pro Minute gesenkt werden!", result.stderr)
        self.assertFalse(os.path.exists(self.path("slow.mid")))

    def test_file_errors_are_german(self):
        for args, reason in ((["info", "/nonexistent/x.mid"], "Datei oder Verzeichnis nicht gefunden"),
                             (["info", self.folder.name], "Das ist ein Ordner, keine Datei"),
                             (["convert", DEMO, "--format", "1", "-o", self.folder.name], "Ordner")):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 3)
                self.assertIn(reason, result.stderr)

    def test_set_names_the_unknown_setting_and_the_accepted_values(self):
        bogus = run("info", DEMO, "--set", "Bogus=1")
        self.assertEqual(bogus.returncode, 2)
        self.assertIn('Es gibt keine Einstellung namens "Bogus".', bogus.stderr)
        wrong = run("info", DEMO, "--set", "UseGermanChordNames=ja")
        self.assertEqual(wrong.returncode, 2)
        self.assertIn("0, 1, true oder false", wrong.stderr)

    def test_text_tools_without_text_leave_the_song_and_say_why(self):
        only_chords = self.write_song_with_text("Am   G\nC   F\n")
        result = run("strip-chords", only_chords, "-o", self.path("out.mid"))
        self.assertEqual(result.returncode, 4)
        self.assertIn("Nach dem Entfernen bleibt kein Text übrig.", result.stderr)
        self.assertFalse(os.path.exists(self.path("out.mid")))
        no_lyrics = self.path("ohne.mid")
        self.assertEqual(run("strip-chords", DEMO, "-o", self.path("ohne-akkorde.mid")).returncode, 0)
        self.assertEqual(run("edit", DEMO, "--plain", self.write("leer.txt", "\n"), "-o", no_lyrics).returncode, 4)
        path = os.path.join(CORPUS, "tone_debussy_claire_de_lune.mid")
        if os.path.exists(path):
            result = run("strip-punctuation", path)
            self.assertEqual(result.returncode, 4)
            self.assertIn("Das Lied hat keinen Text.", result.stderr)

    def test_messages_with_carriage_returns_print_as_lines(self):
        empty = self.write("leer.txt", "")
        result = run("import-text", DEMO, empty)
        self.assertEqual(result.returncode, 3)
        self.assertNotIn("\r", result.stderr)

    def write_song_with_text(self, text):
        song = self.path("song.mid")
        self.assertEqual(run("import-text", DEMO, self.write("text.txt", text), "-o", song).returncode, 0)
        return song


class Batch(InFolder):
    """Batch runs over a small tree: upper-case names, a copy folder, chord lines, a broken file."""

    def setUp(self):
        super().setUp()
        self.tree = {
            "akkorde.mid": smf(["Am   G", "Ein Text"]),
            "Ohne Lyrics.mid": smf([]),
            "ROCK/NUR TEXT.MID": smf(["Erste Zeile", "Zweite Zeile"], fmt=0),
            "ROCK/notiz.txt": b"kein Lied",
            "_NonLS/alt.mid": smf(["Alte Kopie"]),
            "kaputt.mid": BROKEN,
        }
        for name, data in self.tree.items():
            os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
            with open(self.path(name), "wb") as out:
                out.write(data)

    def info(self, name):
        result = run("info", self.path(name), "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_conversions_reach_every_song_and_count_the_broken_one(self):
        for kind, fmt in (("f0", 0), ("f1", 1)):
            result = run("batch", kind, self.folder.name, "--jobs", "2")
            self.assertEqual(result.returncode, 3, result.stderr)
            self.assertEqual(result.stdout, "Vorgang abgeschloßen!\n1 Dateien aus 5 wurden NICHT bearbeitet!\n")
            self.assertIn("kaputt.mid: Fehler", result.stderr)
            for name in ("akkorde.mid", "Ohne Lyrics.mid", "ROCK/NUR TEXT.MID", "_NonLS/alt.mid"):
                self.assertEqual(self.info(name)["MidiFileFormat"], fmt, name)
        with open(self.path("kaputt.mid"), "rb") as broken:
            self.assertEqual(broken.read(), BROKEN)

    def test_update_keeps_each_format_and_gives_the_same_bytes_on_any_number_of_jobs(self):
        os.remove(self.path("kaputt.mid"))
        results = []
        for jobs in ("1", "3"):
            result = run("batch", "update", self.folder.name, "--jobs", jobs)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout, "Vorgang erfolgreich abgeschloßen!\n4 Dateien wurden bearbeitet!\n")
            files = {}
            for name in ("akkorde.mid", "Ohne Lyrics.mid", "ROCK/NUR TEXT.MID", "_NonLS/alt.mid"):
                with open(self.path(name), "rb") as song:
                    files[name] = song.read()
            results.append(files)
        self.assertEqual(results[0], results[1])
        self.assertEqual(self.info("ROCK/NUR TEXT.MID")["MidiFileFormat"], 0)
        self.assertEqual(lyric_lines(self.path("akkorde.mid"))[0][11:], "Am   G")

    def test_copy_run_takes_songs_without_chord_lines_and_never_looks_into_its_folder(self):
        result = run("batch", "nonls", self.folder.name)
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertEqual(result.stdout, "Vorgang abgeschloßen!\n1 Dateien aus 4 wurden NICHT untersucht!\n"
                                        "2 Dateien wurden kopiert\n")
        self.assertEqual(sorted(os.listdir(self.path("_NonLS"))), ["NUR TEXT.MID", "Ohne Lyrics.mid", "alt.mid"])
        with open(self.path("_NonLS/NUR TEXT.MID"), "rb") as copy:
            self.assertEqual(copy.read(), self.tree["ROCK/NUR TEXT.MID"])
        again = run("batch", "nonls", self.folder.name)
        self.assertIn("aus 4 wurden", again.stdout)

    def test_sysex_goes_to_the_first_track_on_request(self):
        with open(self.path("sysex.mid"), "wb") as out:
            out.write(smf(["Text"], sysex_in_music=True))

        def tracks_with_sysex():
            tracks = json.loads(run("dump", self.path("sysex.mid"), "--json").stdout)["Tracks"]
            return [i for i, t in enumerate(tracks) if any(e["Command"] == 0xF0 for e in t["Events"])]

        self.assertEqual(tracks_with_sysex(), [1])
        run("batch", "f1", self.folder.name, "--sysex-to-first-track")
        self.assertEqual(tracks_with_sysex(), [0])

    def test_bad_calls_and_a_tree_without_songs(self):
        self.assertEqual(run("batch", "sortieren", self.folder.name).returncode, 2)
        self.assertEqual(run("batch", "update", self.folder.name, "--jobs", "0").returncode, 2)
        self.assertEqual(run("batch", "update").returncode, 2)
        missing = run("batch", "update", self.path("fehlt"))
        self.assertEqual(missing.returncode, 3)
        self.assertIn("gibt es nicht", missing.stderr)
        empty = self.path("leer")
        os.mkdir(empty)
        result = run("batch", "update", empty)
        self.assertEqual((result.returncode, result.stdout), (0, "Keine MIDI-Dateien gefunden!\n"))
        self.assertIn("batch update|f0|f1|nonls", run("--help").stdout)


class Keys(InFolder):
    def drum_song(self):
        # One track of kick and hi-hat on channel 10.
        track = b"\x00\x99\x24\x64\x00\x99\x2A\x64\x83\x60\x89\x24\x00\x00\x89\x2A\x00\x00\xFF\x2F\x00"
        data = b"MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk" + len(track).to_bytes(4, "big") + track
        path = self.path("trommeln.mid")
        with open(path, "wb") as out:
            out.write(data)
        return path

    def test_info_names_the_key_the_same_in_every_language(self):
        for lang in ("de_DE.UTF-8", "en_US.UTF-8", "C"):
            with self.subTest(lang=lang):
                env = dict(os.environ, LANG=lang, LC_ALL=lang)
                shown = subprocess.run([CLI, "info", DEMO, "--json", "--settings", EMPTY_SETTINGS], capture_output=True,
                                       text=True, env=env)
                key = json.loads(shown.stdout)["Key"]
                self.assertEqual((key["Name"], key["Root"], key["Mode"]), ("C-Dur", 0, "major"))
                self.assertGreater(key["Confidence"], 0.5)
                self.assertLessEqual(key["Confidence"], 1)
        self.assertRegex(run("info", DEMO).stdout, r"\nKey: C-Dur \(Sicherheit 0\.\d\d\)\n")

    def test_a_song_of_drums_has_no_key_and_says_why(self):
        song = self.drum_song()
        self.assertIsNone(json.loads(run("info", song, "--json").stdout)["Key"])
        self.assertIn("Key: unbekannt (Das Lied hat nur Schlagzeug.)", run("info", song).stdout)

    def test_setlist_reports_each_entrys_evening_and_key_as_played(self):
        shutil.copy(DEMO, self.path("entchen.mid"))
        self.drum_song()
        self.write("abend.m3u8", "#EXTM3U\n#EXTKANTIRO:transpose=+2,tempo=95\nentchen.mid\n"
                            "#EXTKANTIRO:transpose=+9\nentchen.mid\n#EXTKANTIRO:transpose=-1\ntrommeln.mid\n")
        path = self.path("abend.m3u8")
        shown = run("setlist", path)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        lines = shown.stdout.splitlines()
        self.assertRegex(lines[0], r"^ 1\. entchen  0:\d\d  100 bpm \(95 %\)  D-Dur \(\+2\)  5 Zeilen$")
        self.assertRegex(lines[1], r"^ 2\. entchen  0:\d\d  100 bpm  C-Dur  5 Zeilen$")
        self.assertTrue(lines[2].startswith('    Hinweis: Die Zeile "#EXTKANTIRO:transpose=+9" ist nicht lesbar'))
        self.assertRegex(lines[3], r"^ 3\. trommeln  0:\d\d  \d+ bpm  -  0 Zeilen$")
        entries = json.loads(run("setlist", path, "--json").stdout)["Entries"]
        self.assertEqual([(e["Transpose"], e["TempoPercent"]) for e in entries], [(2, 95), (0, 100), (-1, 100)])
        self.assertEqual([e["PlayedKey"] for e in entries], ["D-Dur (+2)", "C-Dur", ""])
        self.assertEqual(entries[0]["Key"]["Name"], "C-Dur")
        self.assertIsNone(entries[2]["Key"])
        self.assertEqual([bool(e["EveningProblem"]) for e in entries], [False, True, False])


if __name__ == "__main__":
    main()
