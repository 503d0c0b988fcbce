#!/usr/bin/env python3
"""Black-box tests of kantiro-cli: exit codes, messages and JSON output."""
import json
import shutil
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

CLI = sys.argv.pop(1)
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO = os.path.join(ROOT, "data", "songs", "alle-meine-entchen.mid")
CORPUS = os.path.join(ROOT, "..", "shared", "corpus")


def run(*args, settings=True):
    extra = []
    if settings:
        # Never read the settings of whoever runs the tests.
        extra = ["--settings", EMPTY_SETTINGS]
    cmd = [CLI, *args, *extra] if args and not args[0].startswith("--") else [CLI, *args]
    return subprocess.run(cmd, capture_output=True, text=True)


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


FIXTURES = os.path.join(ROOT, "..", "shared", "fixtures", "lyrics")


def lyric_lines(path):
    result = run("lyrics", path)
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


class InFolder(unittest.TestCase):
    """A test with a temporary folder of its own."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as out:
            out.write(text)
        return self.path(name)


class Autotime(InFolder):
    TEXT = "Strophe:\nAlle meine Entchen\nschwimmen auf dem See,\n\nschwimmen auf dem See.\n"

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


def run_bounded(*args, memory=1 << 30, seconds=120):
    """Runs the tool with its address space capped and a time limit, so that a regression in its
    bounds fails the test instead of exhausting the machine or hanging it."""
    import resource

    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (memory, memory))

    env = dict(os.environ, LANG="de_DE.UTF-8")
    return subprocess.run([CLI, *args, "--settings", EMPTY_SETTINGS], capture_output=True, text=True,
                          preexec_fn=cap, timeout=seconds, env=env)


def melody_song(path, notes):
    """A format 0 song of `notes` eighth notes (division 96), one after another."""
    events = bytearray()
    for i in range(notes):
        events += bytes([0x00, 0x90, 60 + i % 12, 90, 0x30, 0x80, 60 + i % 12, 0])
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as out:
        out.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big"))
        out.write(b"MTrk" + len(events).to_bytes(4, "big") + events)
    return path


class Bounds(InFolder):
    def test_autotime_with_long_lines_on_a_long_melody_spreads_them_and_says_so(self):
        song = melody_song(self.path("lang.mid"), 10000)
        text = self.write("lang.txt", "\n".join(" ".join(["la"] * 150) for _ in range(20)) + "\n")
        report = self.path("bericht.json")
        result = run_bounded("autotime", song, text, "-o", self.path("getimt.mid"), "--report", report)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("zu lang für den Abgleich", result.stderr)
        with open(report, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["Method"], "syllables")

    def test_import_text_refuses_a_text_of_millions_of_lines(self):
        text = self.path("riesig.txt")
        with open(text, "w", encoding="utf-8") as out:
            out.write("la\n" * 4_000_000)
        out_song = self.path("nie.mid")
        for command in ("import-text", "autotime"):
            with self.subTest(command=command):
                result = run_bounded(command, DEMO, text, "-o", out_song)
                self.assertEqual(result.returncode, 3, result.stderr)
                self.assertIn("hat mehr als 10.000 Zeilen", result.stderr)
                self.assertFalse(os.path.exists(out_song))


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


def smf(lines=(), fmt=1, sysex_in_music=False):
    """A small song: a conductor track and a music track holding the given lyric lines."""
    def var(n):
        out = [n & 0x7F]
        while n > 0x7F:
            n >>= 7
            out.insert(0, (n & 0x7F) | 0x80)
        return bytes(out)

    def meta(delta, kind, data):
        return var(delta) + bytes([0xFF, kind]) + var(len(data)) + data

    def chunk(body):
        return b"MTrk" + len(body).to_bytes(4, "big") + body

    conductor = meta(0, 0x51, bytes([0x07, 0xA1, 0x20])) + meta(0, 0x2F, b"")
    music = b""
    if sysex_in_music:
        music += b"\x00\xF0\x05\x7E\x7F\x09\x01\xF7"
    for line in lines:
        music += meta(0, 0x05, line.encode("cp1252") + b"\r") + b"\x83\x60\x90\x3C\x64"
    music += b"\x83\x60\x80\x3C\x00" + meta(0, 0x2F, b"")
    tracks = [conductor + music] if fmt == 0 else [conductor, music]
    header = b"MThd" + (6).to_bytes(4, "big") + fmt.to_bytes(2, "big") + len(tracks).to_bytes(2, "big") + (480).to_bytes(2, "big")
    return header + b"".join(chunk(t) for t in tracks)


BROKEN = b"MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xF4"


GERMAN = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")


def run_capped(*args, memory=1 << 30, timeout=30):
    """The tool with a bound on its memory and its time: a reader that reads without end or waits
    for a writer fails the test instead of filling the machine or hanging."""
    import resource

    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (memory, memory))

    try:
        return subprocess.run([CLI, *args, "--settings", EMPTY_SETTINGS], capture_output=True, text=True, env=GERMAN,
                              preexec_fn=cap, timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        raise AssertionError(f"kantiro-cli {' '.join(args)} did not end within {timeout} s") from expired


class SpecialFiles(InFolder):
    """Devices and FIFOs where a song, a set list, an entry or a text is expected."""

    def setUp(self):
        super().setUp()
        self.song = self.path("lied.mid")
        shutil.copy(DEMO, self.song)

    def special(self, kind, name):
        """A FIFO, or a link to /dev/zero, under the name a command expects."""
        path = self.path(name)
        if kind == "fifo":
            os.mkfifo(path)
        else:
            os.symlink("/dev/zero", path)
        return path

    def files(self):
        return sorted(os.listdir(self.folder.name))

    def test_every_reader_refuses_them_at_once_and_writes_nothing(self):
        reasons = {"fifo": "Das ist keine Datei, sondern eine benannte Pipe (FIFO)", "zero": "Das ist keine Datei, sondern ein Gerät"}
        out = self.path("neu.mid")
        commands = [
            ("song", "x.mid", lambda f: ["info", f]),
            ("song", "y.mid", lambda f: ["convert", f, "--format", "1", "-o", out]),
            ("set list", "abend.m3u8", lambda f: ["setlist", f]),
            ("text", "text.txt", lambda f: ["import-text", self.song, f, "-o", out]),
            ("text", "text.cho", lambda f: ["autotime", self.song, f, "-o", out]),
            ("edited lines", "zeilen.txt", lambda f: ["edit", self.song, "--plain", f, "-o", out]),
            ("DKE file", "zeiten.dke", lambda f: ["dke-import", self.song, f, "-o", out]),
            ("LRC file", "zeiten.lrc", lambda f: ["lrc-import", self.song, f, "-o", out]),
        ]
        for kind, reason in reasons.items():
            for what, name, command in commands:
                with self.subTest(kind=kind, what=what, name=name):
                    path = self.special(kind, kind + "-" + name)
                    before = self.files()
                    result = run_capped(*command(path))
                    self.assertEqual(result.returncode, 3, result.stderr)
                    self.assertIn(f'"{path}"', result.stderr)
                    self.assertIn(reason, result.stderr)
                    self.assertEqual(self.files(), before)
        self.assertTrue(filecmp_same(self.song, DEMO))

    def test_a_set_list_with_such_entries_names_them_and_goes_on(self):
        fifo, zero = self.special("fifo", "pipe.mid"), self.special("zero", "null.mid")
        listed = self.write("abend.m3u8", f"#EXTM3U\npipe.mid\nnull.mid\n/dev/zero\nlied.mid\n")
        result = run_capped("setlist", listed, "--json")
        self.assertEqual(result.returncode, 3, result.stderr)
        entries = json.loads(result.stdout)["Entries"]
        self.assertEqual([e["Found"] for e in entries], [False, False, False, True])
        self.assertIn("benannte Pipe (FIFO)", entries[0]["Problem"])
        self.assertIn("sondern ein Gerät", entries[1]["Problem"])
        self.assertIn("sondern ein Gerät", entries[2]["Problem"])
        # The band view passes over them at its start instead of waiting on the FIFO.
        only_bad = self.write("schlecht.m3u8", "pipe.mid\nnull.mid\n")
        band = run_capped("bandview", only_bad)
        self.assertEqual(band.returncode, 3, band.stderr)
        self.assertIn(f"{fifo}: Keine Midi-Datei", band.stderr)
        self.assertIn(f"{zero}: Keine Midi-Datei", band.stderr)
        self.assertIn("kein Lied, das sich öffnen lässt", band.stderr)

    def test_set_lists_with_lone_cr_and_set_lists_in_set_lists(self):
        mac = self.path("mac.m3u")
        with open(mac, "wb") as out:
            out.write(b"#EXTM3U\r#EXTINF:26,Entchen am Mac\rlied.mid\rmac.m3u\randere.m3u8\r")
        result = run_capped("setlist", mac, "--json")
        entries = json.loads(result.stdout)["Entries"]
        self.assertEqual([e["Title"] for e in entries], ["Entchen am Mac", "mac", "andere"])
        self.assertTrue(entries[0]["Found"])
        self.assertEqual([e["Problem"] for e in entries[1:]], ["Eine Setliste kann keine Setliste enthalten"] * 2)
        self.assertEqual(result.returncode, 3)


def filecmp_same(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


class AutotimeReport(InFolder):
    def test_a_report_onto_the_song_the_text_or_the_output_is_refused(self):
        song, text, out = self.path("lied.mid"), self.write("lied.txt", Autotime.TEXT), self.path("neu.mid")
        shutil.copy(DEMO, song)
        os.symlink(song, self.path("verweis.json"))
        os.symlink(out, self.path("bald.json"))
        os.mkdir(self.path("sub"))
        cases = [
            (song, "das Lied"),
            (os.path.join(self.folder.name, "sub", "..", "lied.mid"), "das Lied"),
            (self.path("verweis.json"), "das Lied"),
            (text, "die Textdatei"),
            (out, "die Zieldatei (-o)"),
            (self.path("bald.json"), "die Zieldatei (-o)"),
        ]
        for report, what in cases:
            with self.subTest(report=report):
                result = run_capped("autotime", song, text, "-o", out, "--report", report)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(f'Der Bericht "{report}" würde {what} überschreiben', result.stderr)
                self.assertTrue(filecmp_same(song, DEMO))
                self.assertFalse(os.path.exists(out))
                with open(text, encoding="utf-8") as f:
                    self.assertEqual(f.read(), Autotime.TEXT)
        # Without -o the song itself is still no report.
        result = run_capped("autotime", song, text, "--report", song)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertTrue(filecmp_same(song, DEMO))
        # Elsewhere it is written, whole.
        report = self.path("bericht.json")
        self.assertEqual(run_capped("autotime", song, text, "-o", out, "--report", report).returncode, 0)
        with open(report, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["Method"], "melody")
        self.assertEqual([name for name in os.listdir(self.folder.name) if name.startswith("bericht")], ["bericht.json"])


def verse_song(second_verse_syllables=6):
    """A song as a notation program writes it: each verse in a track of its own on the melody's notes."""
    def var(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(out)

    def chunk(events):
        body, now = b"", 0
        for tick, data in events + [(24 * 480, b"\xFF\x2F\x00")]:
            body += var(tick - now) + data
            now = tick
        return b"MTrk" + len(body).to_bytes(4, "big") + body

    def lyric(text):
        data = text.encode("utf-8")
        return b"\xFF\x05" + var(len(data)) + data

    first = "Al le mei ne Ent chen schwim men auf dem See, schwim men auf dem See, Köpf chen in das Was ser, Schwänz chen".split()
    second = "Al le mei ne Täub chen gur ren auf dem Dach,".split()[:second_verse_syllables]
    tracks = [chunk([(0, b"\xFF\x51\x03\x07\xA1\x20")])]
    for channel, words in enumerate((first, second)):
        events = []
        for i in range(24):
            if i < len(words):
                events.append((i * 480, lyric(words[i])))
            events += [(i * 480, bytes([0x90 | channel, 60, 90])), (i * 480 + 400, bytes([0x90 | channel, 60, 0]))]
        tracks.append(chunk(events))
    return b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + len(tracks).to_bytes(2, "big") + (480).to_bytes(2, "big") + b"".join(tracks)


class StackedVerses(InFolder):
    def test_saving_again_and_again_keeps_the_verses_and_format_0_does_not_mix_them(self):
        song = self.path("strophen.mid")
        with open(song, "wb") as out:
            out.write(verse_song())
        info = json.loads(run("info", song, "--json").stdout)
        self.assertEqual(info["OtherVerseTracks"], [2])
        words = lyric_lines(song)
        previous = song
        for round in range(3):
            saved = self.path(f"f1-{round}.mid")
            self.assertEqual(run("convert", previous, "--format", "1", "-o", saved).returncode, 0)
            self.assertEqual(lyric_lines(saved), words)
            self.assertEqual(json.loads(run("info", saved, "--json").stdout)["OtherVerseTracks"], [2])
            previous = saved
        self.assertTrue(filecmp_same(self.path("f1-1.mid"), self.path("f1-2.mid")))

        f0 = self.path("f0.mid")
        result = run_capped("convert", song, "--format", "0", "-o", f0)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Die weiteren Strophen (Spur 2) stehen im Format 0 als Text-Ereignisse", result.stderr)
        self.assertEqual(lyric_lines(f0), words)
        events = json.loads(run("dump", f0, "--json", "--decode-only").stdout)["Tracks"][0]["Events"]
        texts = [bytes.fromhex(e["Meta"]).decode("utf-8") for e in events if e["MType"] == 1]
        self.assertEqual(texts, "Al le mei ne Täub chen".split())

        tree = self.path("baum")
        os.mkdir(tree)
        shutil.copy(song, os.path.join(tree, "strophen.mid"))
        batch = run_capped("batch", "f0", tree)
        self.assertEqual(batch.returncode, 0, batch.stderr)
        self.assertIn("strophen.mid: Die weiteren Strophen (Spur 2)", batch.stderr)
        self.assertEqual(lyric_lines(os.path.join(tree, "strophen.mid")), words)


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


SOUNDFONTS = ["/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
              "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]


class Playback(unittest.TestCase):
    def ports(self):
        result = run("ports", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_ports_name_the_synthesizer_and_its_soundfont(self):
        ports = self.ports()
        self.assertEqual(ports["synthesizer"]["name"], "Software-Synthesizer")
        self.assertIn(ports["midiSystem"], ("ALSA", "JACK", "keins"))
        if not ports["midiOutputs"]:
            self.assertTrue(ports["midiMessage"].startswith("Sie haben keine Midi-Schnittstelle"))
        text = run("ports").stdout
        self.assertIn("Audiogeräte:", text)

    @unittest.skipUnless(any(os.path.exists(f) for f in SOUNDFONTS), "no General MIDI SoundFont")
    def test_render_gives_the_song_and_the_release_tail(self):
        length = json.loads(run("info", DEMO, "--json").stdout)["SongLength"]
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "demo.wav")
            result = run("render", DEMO, "-o", wav, "--rate", "22050")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(wav, "rb") as f:
                header = f.read(44)
            self.assertEqual(header[:4], b"RIFF")
            self.assertEqual(int.from_bytes(header[24:28], "little"), 22050)
            frames = int.from_bytes(header[40:44], "little") // 4
            self.assertEqual(frames, (length + 3500) * 22050 // 1000)
            self.assertEqual(os.path.getsize(wav), 44 + frames * 4)

    def test_render_and_play_refuse_bad_calls(self):
        self.assertEqual(run("render", DEMO).returncode, 2)
        self.assertEqual(run("render", DEMO, "-o", "x.wav", "--rate", "5").returncode, 2)
        missing = run("render", DEMO, "-o", "x.wav", "--soundfont", "/nicht/da.sf2")
        self.assertEqual(missing.returncode, 3)
        self.assertIn("gibt es nicht", missing.stderr)
        self.assertEqual(run("play", DEMO, "--port", "x", "--synth").returncode, 2)
        self.assertEqual(run("play", DEMO, "--from", "99999999").returncode, 2)

    def test_play_on_a_port_that_is_not_there(self):
        result = run("play", DEMO, "--port", "Kein solcher Port")
        if self.ports()["midiOutputs"]:
            self.assertEqual(result.returncode, 2)
            self.assertIn("gibt es nicht", result.stderr)
        else:
            self.assertEqual(result.returncode, 5)
            self.assertIn("keine Midi-Schnittstelle", result.stderr)

    def test_play_a_moment_through_the_synthesizer(self):
        result = run("play", DEMO, "--synth", "--for", "300", "--stats")
        if not self.ports()["audioDevices"]:
            self.assertEqual(result.returncode, 5)
            self.assertIn("Audiogerät", result.stderr)
            return
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Gespielt bis", result.stdout)
        self.assertIn("Pufferunterläufe", result.stdout)


SENDER = os.environ.get("KANTIRO_TEST_MIDI_SENDER", "")


def start_sender(test, client, *steps):
    """Our JACK client `client` playing `steps`; the test is skipped without a JACK server (failed
    under the test servers, which must have started one)."""
    sender = subprocess.Popen([SENDER, client, *steps], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(0.3)
    if sender.poll() == 3:
        if os.environ.get("KANTIRO_TEST_SERVERS"):
            test.fail("the JACK server is not running")
        test.skipTest("the JACK server is not running")
    return sender


class Follow(unittest.TestCase):
    """`follow` against a JACK client of ours that plays the demo song's clock (100 bpm, as the song)."""

    def test_refuses_bad_calls(self):
        self.assertEqual(run("follow").returncode, 2)
        missing = run("follow", DEMO, "--port", "Kein solcher Eingang")
        self.assertIn(missing.returncode, (2, 5), missing.stderr)
        self.assertIn("Midi-Eingang", missing.stderr)

    def test_lines_come_when_the_clock_reaches_them_and_after_a_jump(self):
        if not SENDER:
            self.skipTest("the test sender is not built")
        client = "kantiro-sender-%d" % os.getpid()
        # Start and 300 clocks (7.5 s: the first two lines), Stop, a jump to bar 8 (sixteenth
        # 112, 16.8 s: the fourth line at once), Continue for half a second, Stop.
        sender = start_sender(self, client, "start", "clocks:100:300", "stop", "spp:112", "wait:300",
                              "continue", "clocks:100:20", "stop")
        follow = subprocess.Popen([CLI, "follow", DEMO, "--port", client + ":out", "--settings", EMPTY_SETTINGS],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        lines = []

        def read():
            for line in follow.stdout:
                lines.append((time.monotonic(), line.rstrip("\n")))
        reader = threading.Thread(target=read)
        reader.start()
        try:
            first = sender.stdout.readline().split()
            self.assertEqual(first[:1], ["start"], sender.stderr.read() if sender.poll() is not None else "")
            start = int(first[1]) / 1e6  # the steady clock is the monotonic clock Python reads
            done = sender.stdout.readline().split()
            self.assertEqual(done[:1], ["done"])
            late = int(done[1]) / 1e6
            time.sleep(0.2)
        finally:
            sender.kill()
            sender.wait(10)
            follow.send_signal(2)
            follow.wait(10)
            reader.join(10)
            errors = follow.stderr.read()
            for stream in (sender.stdout, sender.stderr, follow.stdout, follow.stderr):
                stream.close()
        self.assertEqual(follow.returncode, 0, errors)
        self.assertEqual([text for _, text in lines],
                         ["00:00.13  Alle meine Entchen", "00:07.20  schwimmen auf dem See,",
                          "00:16.80  Köpfchen in das Wasser,"])
        # A line shows 50 ms before its time; the clock runs at the song's tempo; the jump comes
        # after the 300 clocks. Each within one clock (25 ms) and the way through JACK, plus what
        # the server was late with the sender's bytes when the machine was busy.
        expected = [0.135 - 0.05, 7.2 - 0.05, 300 * 0.025]
        for (at, text), due in zip(lines, expected):
            self.assertLess(abs(at - start - due), 0.025 + 0.010 + late, text)
class BandView(InFolder):
    def test_bad_calls_are_refused_before_anything_plays_or_is_stored(self):
        setlist = self.write("leer.m3u8", "#EXTM3U\nfehlt.mid\n")
        cases = [
            (("--port", "x", "--synth"), 2, "entweder --port oder --synth"),
            (("--listen", "70000"), 2, "--listen erwartet [ADRESSE:]PORT"),
            (("--listen", "127.0.0.1:"), 2, "--listen erwartet"),
            (("--listen", "irgendwo:8480"), 2, "--listen erwartet"),
            (("--listen", "[::1]8480"), 2, "--listen erwartet"),
            (("--set", "BandViewPort=0"), 2, "eine Portnummer von 1 bis 65535"),
        ]
        for extra, code, message in cases:
            with self.subTest(extra=extra):
                result = run("bandview", DEMO, *extra)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(message, result.stderr)
        missing = run("bandview", self.path("nicht-da.mid"))
        self.assertEqual(missing.returncode, 3, missing.stderr)
        unplayable = run("bandview", setlist)
        self.assertEqual(unplayable.returncode, 3, unplayable.stderr)
        self.assertIn("kein Lied, das sich öffnen lässt", unplayable.stderr)
        with open(EMPTY_SETTINGS, encoding="utf-8") as stored:
            self.assertNotIn("BandViewKey", stored.read())

    def test_follows_an_external_player_and_serves_its_lines(self):
        self.assertEqual(run("bandview", DEMO, "--follow", "x", "--synth").returncode, 2)
        if not SENDER:
            self.skipTest("the test sender is not built")
        client = "kantiro-band-sender-%d" % os.getpid()
        key = "0123456789abcdef0123456789abcdef"
        settings = self.write("band.ini", "[General]\nBandViewKey=%s\n" % key)
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        # Start, then clocks at the song's 100 bpm past the second line (7.2 s), then Stop.
        sender = start_sender(self, client, "wait:1500", "start", "clocks:100:320", "stop", "wait:1000")
        band = subprocess.Popen([CLI, "bandview", DEMO, "--follow", client + ":out", "--listen", f"127.0.0.1:{port}",
                                 "--settings", settings], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        sung = []
        try:
            link = band.stdout.readline().strip()
            self.assertEqual(link, f"Bandansicht: http://127.0.0.1:{port}/?key={key}", band.stderr.read() if band.poll() is not None else "")
            with socket.create_connection(("127.0.0.1", port), timeout=15) as stream:
                stream.sendall(f"GET /events?key={key} HTTP/1.1\r\nHost: x\r\n\r\n".encode())
                reader = stream.makefile("r", encoding="utf-8")
                deadline = time.monotonic() + 15
                while time.monotonic() < deadline and "schwimmen auf dem See," not in sung:
                    text = reader.readline()
                    if text.startswith("data: {"):
                        line = json.loads(text[6:]).get("line")
                        if line and (not sung or sung[-1] != line["sung"]):
                            sung.append(line["sung"])
        finally:
            sender.kill()
            sender.wait(10)
            band.send_signal(2)
            band.wait(10)
            for pipe in (sender.stdout, sender.stderr, band.stdout, band.stderr):
                pipe.close()
        self.assertEqual(band.returncode, 0)
        self.assertEqual(sung, ["Alle meine Entchen", "schwimmen auf dem See,"])

    def test_a_port_in_use_is_named(self):
        settings = self.write("band.ini", "")
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen(1)
            port = taken.getsockname()[1]
            result = run("bandview", DEMO, "--synth", "--listen", f"127.0.0.1:{port}", "--settings", settings,
                         settings=False)
        self.assertEqual(result.returncode, 6, result.stderr)
        self.assertIn(f"Der Port {port} ist schon belegt", result.stderr)
        self.assertIn("Ein anderer Port: --listen PORT", result.stderr)
        self.assertEqual(result.stdout, "")

    def test_ctrl_c_ends_it_and_the_port_is_free_for_the_next_start_at_once(self):
        settings = self.write("band.ini", "")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        for start in range(2):
            band = subprocess.Popen([CLI, "bandview", DEMO, "--synth", "--listen", f"127.0.0.1:{port}",
                                     "--settings", settings], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            link = band.stdout.readline()
            if not link and band.wait(timeout=10) == 5 and not os.environ.get("KANTIRO_TEST_SERVERS"):
                band.stderr.close()
                self.skipTest("no audio device")
            self.assertIn(f"Bandansicht: http://127.0.0.1:{port}/?key=", link, f"start {start}")
            band.send_signal(signal.SIGINT)
            # Ended, not killed: the timeout only keeps a regression from hanging the run.
            self.assertEqual(band.wait(timeout=10), 0)
            band.stdout.close()
            band.stderr.close()


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as home:
        EMPTY_SETTINGS = os.path.join(home, "empty.ini")
        open(EMPTY_SETTINGS, "w").close()
        unittest.main(verbosity=1)
