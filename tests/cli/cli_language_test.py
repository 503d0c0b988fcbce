#!/usr/bin/env python3
"""kantiro-cli in the desktop's language: its messages, its help and the keys it names come in
German or English as the locale says, while its JSON output and the files it writes are the same
in both."""
import json
import os
import re
import shutil
import subprocess
import unittest

from cli_support import *  # noqa: F401,F403

GERMAN = dict(os.environ, LANG="de_DE.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
ENGLISH = dict(os.environ, LANG="en_US.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")


COMMANDS = ["info", "dump", "convert", "lyrics", "import-text", "autotime", "edit", "dke-import", "dke-export", "lrc-import",
            "lrc-export", "text-export", "strip-chords", "strip-punctuation", "insert-chord-lines", "transpose", "tempo",
            "offset", "prompter", "prompter-view", "ports", "play", "render", "follow", "bandview", "batch", "setlist"]


def tool(env, *args):
    """The tool in the language of `env`, never with the settings of whoever runs the tests."""
    extra = ["--settings", EMPTY_SETTINGS] if args and not args[0].startswith("--") else []
    return subprocess.run([CLI, *args, *extra], capture_output=True, text=True, env=env, timeout=60)


def both(*args):
    return tool(GERMAN, *args), tool(ENGLISH, *args)


def drum_song(path):
    """A song of drums only (channel 10): it has no key."""
    events = b"".join(bytes([0x00, 0x99, 36, 100, 0x60, 0x89, 36, 0]) for _ in range(8)) + bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as out:
        out.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big"))
        out.write(b"MTrk" + len(events).to_bytes(4, "big") + events)
    return path


class Help(unittest.TestCase):
    def test_the_help_follows_the_language_and_names_every_command(self):
        german, english = both("--help")
        self.assertEqual((german.returncode, english.returncode), (0, 0))
        self.assertIn("Aufruf: kantiro-cli BEFEHL [ARGUMENTE]", german.stdout)
        self.assertIn("Usage: kantiro-cli COMMAND [ARGUMENTS]", english.stdout)
        self.assertNotIn("Aufruf", english.stdout)
        self.assertNotRegex(english.stdout.replace("Zeilö", ""), "[äöüß]")  # the prompter keeps its name
        for command in COMMANDS:
            with self.subTest(command=command):
                self.assertRegex(german.stdout, rf"\n  {command} ")
                self.assertRegex(english.stdout, rf"\n  {command} ")

    def test_an_unknown_command_is_named_in_the_language_beside_the_help(self):
        german, english = both("frobnicate")
        self.assertEqual((german.returncode, english.returncode), (2, 2))
        self.assertTrue(german.stderr.startswith("Unbekannter Befehl: frobnicate\n\nkantiro-cli – "), german.stderr[:200])
        self.assertTrue(english.stderr.startswith("Unknown command: frobnicate\n\nkantiro-cli – "), english.stderr[:200])
        self.assertIn("Usage: kantiro-cli", english.stderr)


class Messages(InFolder):
    def test_an_error_reads_in_the_language_with_the_reason_of_the_system(self):
        missing = self.path("fort.mid")
        german, english = both("info", missing)
        self.assertEqual((german.returncode, english.returncode), (3, 3))
        self.assertEqual(german.stderr, f'Die Datei "{missing}" kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden\n')
        self.assertEqual(english.stderr, f'The file "{missing}" cannot be opened: No such file or folder\n')

    def test_a_bad_argument_is_named_in_the_language(self):
        german, english = both("transpose", DEMO, "12")
        self.assertEqual((german.returncode, english.returncode), (2, 2))
        self.assertEqual(german.stderr, "Die Transponierung muss eine ganze Zahl von -9 bis 9 sein.\n")
        self.assertEqual(english.stderr, "The transposition must be a whole number from -9 to 9.\n")

    def test_keys_are_named_in_the_language(self):
        shutil.copy(DEMO, self.path("entchen.mid"))
        german, english = both("info", self.path("entchen.mid"))
        self.assertRegex(german.stdout, r"\nKey: C-Dur \(Sicherheit 0\.\d\d\)\n")
        self.assertRegex(english.stdout, r"\nKey: C major \(confidence 0\.\d\d\)\n")
        # German B and H are English B flat and B.
        self.write("abend.m3u8", "#EXTM3U\n#EXTKANTIRO:transpose=+2\nentchen.mid\n#EXTKANTIRO:transpose=-2\nentchen.mid\n"
                                 "#EXTKANTIRO:transpose=-1\nentchen.mid\n#EXTKANTIRO:transpose=-3\nentchen.mid\n")
        german, english = both("setlist", self.path("abend.m3u8"))
        self.assertEqual((german.returncode, english.returncode), (0, 0), english.stderr)
        self.assertEqual(re.findall(r"  (\S+-Dur \(\S+\))  ", german.stdout), ["D-Dur (+2)", "B-Dur (-2)", "H-Dur (-1)", "A-Dur (-3)"])
        self.assertEqual(re.findall(r"  (\S+ major \(\S+\))  ", english.stdout),
                         ["D major (+2)", "B♭ major (-2)", "B major (-1)", "A major (-3)"])
        self.assertIn("  5 lines\n", english.stdout)
        self.assertIn("Total length: ", english.stdout)
        self.assertIn("Gesamtlänge: ", german.stdout)


class SameJson(InFolder):
    """What scripts read and what is written to files never changes with the language."""

    def assert_same(self, *args):
        german, english = both(*args)
        self.assertEqual(german.returncode, english.returncode, english.stderr)
        self.assertTrue(german.stdout.strip())
        self.assertEqual(english.stdout, german.stdout)
        return json.loads(german.stdout)

    def test_info_and_dump(self):
        info = self.assert_same("info", DEMO, "--json")
        self.assertEqual(info["Key"]["Name"], "C-Dur")
        self.assert_same("dump", DEMO, "--json")
        self.assertIsNone(self.assert_same("info", drum_song(self.path("trommeln.mid")), "--json")["Key"])

    def test_a_set_list_with_keys_missing_songs_and_unreadable_lines(self):
        shutil.copy(DEMO, self.path("entchen.mid"))
        drum_song(self.path("trommeln.mid"))
        self.write("abend.m3u8", "#EXTM3U\n#EXTKANTIRO:transpose=-2,tempo=95\nentchen.mid\n#EXTKANTIRO:transpose=+9\nentchen.mid\n"
                                 "trommeln.mid\nfort.mid\n" + self.folder.name + "\n")
        entries = self.assert_same("setlist", self.path("abend.m3u8"), "--json")["Entries"]
        # German, as the JSON has always been.
        self.assertEqual([e["PlayedKey"] for e in entries], ["B-Dur (-2)", "C-Dur", "", "", ""])
        self.assertIn("ist nicht lesbar", entries[1]["EveningProblem"])
        self.assertEqual(entries[3]["Problem"], "Die Datei fehlt.")
        self.assertEqual(entries[4]["Problem"], "Das ist ein Ordner, kein Lied.")

    def test_a_timing_report_and_the_song_written(self):
        text = self.write("text.txt", DEMO_TEXT)
        for name, env in (("de", GERMAN), ("en", ENGLISH)):
            result = tool(env, "autotime", DEMO, text, "--report", self.path(f"{name}.json"), "-o", self.path(f"{name}.mid"))
            self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(filecmp_same(self.path("de.json"), self.path("en.json")))
        self.assertTrue(filecmp_same(self.path("de.mid"), self.path("en.mid")))
        with open(self.path("en.json"), encoding="utf-8") as report:
            self.assertEqual(json.load(report)["MethodText"], "Zeilen auf die Noten der Melodie gelegt (eine Silbe je Note)")

    def test_the_ports(self):
        report = self.assert_same("ports", "--json")
        self.assertIn(report["midiSystem"], ("ALSA", "JACK", "keins"))


if __name__ == "__main__":
    main()
