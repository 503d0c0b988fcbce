#!/usr/bin/env python3
"""Black-box tests of kantiro-cli: exit codes, messages and JSON output."""
import json
import os
import subprocess
import sys
import tempfile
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


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as home:
        EMPTY_SETTINGS = os.path.join(home, "empty.ini")
        open(EMPTY_SETTINGS, "w").close()
        unittest.main(verbosity=1)
