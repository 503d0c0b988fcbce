#!/usr/bin/env python3
"""kantiro-cli against bad input: devices, FIFOs, files without end, work without bound, a report
written over the song, stacked verses through saving. Every run is bounded in memory and time."""
import json
import os
import shutil
import time
import unittest

from cli_support import *  # noqa: F401,F403


class Bounds(InFolder):
    def test_autotime_with_long_lines_on_a_long_melody_spreads_them_and_says_so(self):
        song = melody_song(self.path("lang.mid"), 10000)
        text = self.write("lang.txt", "\n".join(" ".join(["la"] * 150) for _ in range(20)) + "\n")
        report = self.path("bericht.json")
        result = run_capped("autotime", song, text, "-o", self.path("getimt.mid"), "--report", report, timeout=120)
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
                result = run_capped(command, DEMO, text, "-o", out_song, timeout=120)
                self.assertEqual(result.returncode, 3, result.stderr)
                self.assertIn("hat mehr als 10.000 Zeilen", result.stderr)
                self.assertFalse(os.path.exists(out_song))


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


class AutotimeReport(InFolder):
    def test_a_report_onto_the_song_the_text_or_the_output_is_refused(self):
        song, text, out = self.path("lied.mid"), self.write("lied.txt", DEMO_TEXT), self.path("neu.mid")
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
                    self.assertEqual(f.read(), DEMO_TEXT)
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


if __name__ == "__main__":
    main()
