#!/usr/bin/env python3
"""kantiro-cli with audio songs: the commands on their lines write the LRC file that -o names and
never the music, key and tempo are stored and come back, render plays them, set lists sum them up,
and bad audio files and sidecars get a German message with nothing lost. The music is made by sox
at test time; every run is bounded in memory and time."""
import json
import math
import os
import resource
import shutil
import signal
import struct
import subprocess
import unittest

from cli_support import *  # noqa: F401,F403

SIDECAR = ("[ti:Entchen]\r\n[ar:Kinderlied]\r\n[re:anderes Programm]\r\nkein Zeitstempel\r\n"
           "[00:00.50]G            D\r\n"
           "[00:00.60]<00:00.60>Alle <00:01.00>meine <00:01.40>Entchen,\r\n"
           "[00:02.00]schwimmen auf dem See.\r\n")


def sox(path, *effects, rate=44100, channels=2, bits=None):
    """A sine of 440 Hz (or what `effects` make), written by sox."""
    args = ["sox", "-n", "-r", str(rate), "-c", str(channels)]
    if bits:
        args += ["-b", str(bits)]
    subprocess.run(args + [path] + list(effects or ("synth", "3", "sine", "440")), check=True, capture_output=True)
    return path


def wav_frames(path):
    """Sample rate, channels and frames of a 16-bit PCM WAV file as render writes it."""
    with open(path, "rb") as f:
        header = f.read(44)
    channels, rate = struct.unpack("<HI", header[22:28])
    return rate, channels, struct.unpack("<I", header[40:44])[0] // (2 * channels)


def pitch(path):
    """The frequency of the tone in a 16-bit WAV file, from the zero crossings of its left
    channel in the middle half (the stretcher's start and end left out)."""
    rate, channels, frames = wav_frames(path)
    with open(path, "rb") as f:
        f.seek(44)
        samples = struct.unpack(f"<{frames * channels}h", f.read(frames * channels * 2))[::channels]
    middle = samples[frames // 4:frames * 3 // 4]
    crossings = sum(1 for a, b in zip(middle, middle[1:]) if a < 0 <= b)
    return crossings * rate / len(middle)


def run_de(*args, fsize=None, timeout=60):
    """The tool in German, its memory and time bounded; `fsize`: no file it writes grows beyond
    that many bytes (a full disk)."""
    def limits():
        resource.setrlimit(resource.RLIMIT_AS, (1 << 30, 1 << 30))
        if fsize is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # the write fails instead of killing
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize, fsize))
    return subprocess.run([CLI, *args, "--settings", EMPTY_SETTINGS], capture_output=True, text=True, env=GERMAN,
                          preexec_fn=limits, timeout=timeout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class AudioSong(InFolder):
    """A tone of three seconds beside its sidecar; whatever a test does, the music stays as it was."""

    def setUp(self):
        super().setUp()
        self.song = sox(self.path("lied.wav"))
        self.sidecar = self.write("lied.lrc", SIDECAR)
        self.music = read(self.song)
        self.addCleanup(lambda: self.assertEqual(read(self.song), self.music, "the music was written"))

    def info(self, *extra):
        result = run_de("info", self.song, "--json", *extra)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)["Audio"]


class Opening(AudioSong):
    def test_info_shows_the_music_its_lines_and_that_no_beat_was_found(self):
        audio = self.info()
        self.assertEqual(audio["LengthMs"], 3000)
        self.assertEqual((audio["SampleRate"], audio["Channels"]), (44100, 2))
        self.assertEqual((audio["Title"], audio["Artist"]), ("Entchen", "Kinderlied"))
        self.assertEqual((audio["BeatFound"], audio["Bpm"]), (False, 120))
        self.assertEqual(audio["LyricLines"], 3)
        text = run_de("info", self.song)
        self.assertIn("kein gleichmäßiger Schlag gefunden, 120 bpm angenommen", text.stdout)
        self.assertIn("Zeile 4", text.stderr, "the line no LRC reader takes is named")
        lines = run_de("lyrics", self.song).stdout.splitlines()
        self.assertEqual([l.split(" ", 1)[1] for l in lines], ["G            D", "Alle meine Entchen,", "schwimmen auf dem See."])

    def test_the_length_is_exact_to_the_sample_and_the_title_is_the_files_name_without_tags(self):
        odd = sox(self.path("krumm.flac"), "synth", "1.23456", "sine", "440", rate=48000)
        frames = int(subprocess.run(["soxi", "-s", odd], capture_output=True, text=True, check=True).stdout)
        audio = json.loads(run_de("info", odd, "--json").stdout)["Audio"]
        self.assertEqual(audio["LengthMs"], (frames * 1000 + 24000) // 48000)
        self.assertEqual((audio["Title"], audio["LyricLines"], audio["SidecarExists"]), ("krumm", 0, False))

    def test_a_sidecar_in_windows_1252_is_read_as_a_text_is(self):
        with open(self.sidecar, "wb") as f:
            f.write("[00:01.00]Köpfchen in das Wasser, Schwänzchen in die Höh'\r\n".encode("cp1252"))
        lines = run_de("lyrics", self.song).stdout.splitlines()
        self.assertEqual([l.split(" ", 1)[1] for l in lines], ["Köpfchen in das Wasser, Schwänzchen in die Höh'"])

    def test_json_keys_do_not_change_with_the_language(self):
        def keys(value):
            if isinstance(value, dict):
                return {k: keys(v) for k, v in value.items()}
            if isinstance(value, list):
                return [keys(v) for v in value[:1]]
            return type(value).__name__
        english = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        other = subprocess.run([CLI, "info", self.song, "--json", "--settings", EMPTY_SETTINGS], capture_output=True,
                               text=True, env=english)
        self.assertEqual(keys(json.loads(other.stdout)), keys(json.loads(run_de("info", self.song, "--json").stdout)))


class LineCommands(AudioSong):
    def test_each_command_writes_the_lrc_that_o_names_with_everything_else_of_the_sidecar(self):
        cho = self.write("text.cho", "{title: Entchen}\n[G]Alle meine [D]Entchen\n")
        lrc = self.write("neu.lrc", "[00:01.00]<00:01.00>Hal<00:01.30>lo\n[00:02.00]Welt!\n")
        plain = self.write("zeilen.txt", "G            D\nAlle meine Entchen,\nschwimmen auf dem See!\n")
        cases = [
            (["import-text", cho], ["]G          D\r\n", "]Alle meine Entchen\r\n"]),  # untimed: no word times
            (["lrc-import", lrc], ["[00:01.00]<00:01.00>Hal<00:01.30>lo\r\n", "[00:02.00]Welt!\r\n"]),
            (["edit", "--plain", plain], ["schwimmen auf dem See!"]),
            (["offset", "500"], ["[00:00.10]<00:00.10>Alle <00:00.50>meine <00:00.90>Entchen,\r\n", "[00:01.50]schwimmen"]),
            (["strip-punctuation"], ["<00:01.40>Entchen\r\n", "[00:02.00]schwimmen auf dem See\r\n"]),
            (["lrc-export"], [SIDECAR]),
        ]
        for args, expected in cases:
            with self.subTest(command=args[0]):
                out = self.path(args[0] + ".lrc")
                result = run_de(args[0], self.song, *args[1:], "-o", out)
                self.assertEqual(result.returncode, 0, result.stderr)
                written = read(out).decode("utf-8")
                self.assertTrue(written.startswith("[ti:Entchen]\r\n[ar:Kinderlied]\r\n[re:anderes Programm]\r\n"
                                                   "kein Zeitstempel\r\n"), written)
                for part in expected:
                    self.assertIn(part, written)
                self.assertEqual(read(self.sidecar).decode("utf-8"), SIDECAR)
        stripped = run_de("strip-chords", self.song, "-o", self.sidecar)
        self.assertEqual(stripped.returncode, 0, stripped.stderr)
        self.assertNotIn("G            D", read(self.sidecar).decode("utf-8"))
        self.assertEqual(run_de("lyrics", self.song).stdout.count("\n"), 2, "the sidecar is the song's lines")

    def test_the_music_or_another_audio_file_is_never_the_target(self):
        other = sox(self.path("anders.mp3"))
        before = read(other)
        for target in (self.song, other, self.path("neu.flac"), os.path.join(self.folder.name, ".", "lied.wav")):
            with self.subTest(target=target):
                result = run_de("offset", self.song, "100", "-o", target)
                self.assertEqual(result.returncode, 2)
                self.assertIn("eine Audiodatei wird nie geschrieben", result.stderr)
        self.assertEqual(read(other), before)
        self.assertFalse(os.path.exists(self.path("neu.flac")))
        self.assertEqual(run_de("convert", self.song, "--format", "1", "-o", self.path("x.mid")).returncode, 2)
        self.assertEqual(run_de("prompter", self.song).returncode, 2)

    def test_key_and_tempo_are_stored_in_the_sidecar_and_come_back(self):
        self.assertEqual(run_de("transpose", self.song, "2", "-o", self.sidecar).returncode, 0)
        self.assertEqual(run_de("tempo", self.song, "80", "-o", self.sidecar).returncode, 0)
        written = read(self.sidecar).decode("utf-8")
        self.assertIn("[kantiro-key:+2]\r\n[kantiro-tempo:80]\r\n", written)
        self.assertIn("[00:00.50]A            E", written, "the chord line moves, the line keeps its place")
        self.assertIn("[00:00.60]<00:00.60>Alle <00:01.00>meine <00:01.40>Entchen,\r\n", written)
        audio = self.info()
        self.assertEqual((audio["Key"], audio["Tempo"]), (2, 80))
        # From the key it has: -6..+6 of the music's own.
        self.assertEqual(run_de("transpose", self.song, "-8", "-o", self.sidecar).returncode, 0)
        self.assertEqual(self.info()["Key"], -6)
        for args in (["transpose", "-1"], ["transpose", "1", "--intelligent"], ["tempo", "49"], ["tempo", "151"]):
            with self.subTest(args=args):
                before = read(self.sidecar)
                result = run_de(args[0], self.song, *args[1:], "-o", self.sidecar)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(read(self.sidecar), before)


class Render(AudioSong):
    def test_an_audio_song_is_rendered_at_its_key_and_tempo(self):
        out = self.path("gespielt.wav")
        result = run_de("render", self.song, "-o", out, "--key", "6", "--tempo", "50", timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        rate, _, frames = wav_frames(out)
        self.assertAlmostEqual(frames / rate, 6.0, delta=0.05)
        self.assertAlmostEqual(pitch(out), 440 * 2 ** 0.5, delta=6)
        # Without --key and --tempo: the ones stored in its sidecar.
        self.assertEqual(run_de("tempo", self.song, "150", "-o", self.sidecar).returncode, 0)
        self.assertEqual(run_de("transpose", self.song, "-5", "-o", self.sidecar).returncode, 0)
        self.assertEqual(run_de("render", self.song, "-o", out, timeout=120).returncode, 0)
        rate, _, frames = wav_frames(out)
        self.assertAlmostEqual(frames / rate, 2.0, delta=0.05)
        self.assertAlmostEqual(pitch(out), 440 * 2 ** (-5 / 12), delta=6)
        self.assertEqual(run_de("render", self.song, "-o", out, "--key", "7").returncode, 2)

    def test_the_loudness_of_the_settings_is_rendered_as_it_plays(self):
        def peak(path):
            _, channels, frames = wav_frames(path)
            with open(path, "rb") as f:
                f.seek(44)
                return max(abs(v) for v in struct.unpack(f"<{frames * channels}h", f.read(frames * channels * 2)))
        soft = sox(self.path("leise.wav"), "synth", "3", "sine", "440", "vol", "0.05")
        own, matched = self.path("eigen.wav"), self.path("angeglichen.wav")
        self.assertEqual(run_de("render", soft, "-o", own, "--set", "AudioLoudnessMatch=0", timeout=120).returncode, 0)
        self.assertEqual(run_de("render", soft, "-o", matched, "--set", "AudioLoudnessTarget=-20", timeout=120).returncode, 0)
        self.assertAlmostEqual(peak(own), 0.05 * 32767, delta=40, msg="the file's own level")
        # The same sine on both sides measures as loud as its peak level less 0.691 dB.
        self.assertAlmostEqual(20 * math.log10(peak(matched) / 32767), -20 + 0.691, delta=0.5)

    @unittest.skipUnless(any(os.path.exists(f) for f in (
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2")), "no General MIDI SoundFont")
    def test_a_midi_song_is_rendered_as_if_transposed_and_tempo_scaled(self):
        length = json.loads(run("info", DEMO, "--json").stdout)["SongLength"]
        out = self.path("demo.wav")
        result = run_de("render", DEMO, "-o", out, "--rate", "22050", "--tempo", "125", "--key", "-3", timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        rate, _, frames = wav_frames(out)
        self.assertAlmostEqual(frames / rate, length / 1250 + 3.5, delta=0.05)


class SetList(AudioSong):
    def test_an_audio_song_is_summed_up_with_its_length_tempo_key_and_lines(self):
        listing = self.write("abend.m3u8", "#EXTM3U\nlied.wav\n" + DEMO + "\n")
        result = run_de("setlist", listing, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        entry = json.loads(result.stdout)["Entries"][0]
        self.assertEqual((entry["Title"], entry["Length"], entry["Tempo"], entry["Key"], entry["LyricLines"], entry["Found"]),
                         ("Entchen", "0:03", 120, None, 3, True))  # no key without a tag


class BadAudio(InFolder):
    def test_files_that_are_no_music_are_refused_with_the_reason(self):
        nine = sox(self.path("neun.wav"), "synth", "0.5", "sine", "440", channels=9)
        cases = [
            (self.write("text.mp3", "Nur ein Text, keine Musik.\n"), "ist keine Audiodatei"),
            (self.write("leer.wav", ""), "ist leer"),
            (nine, "hat 9 Kanäle; unterstützt werden 1 bis 8"),
        ]
        for path, reason in cases:
            with self.subTest(file=os.path.basename(path)):
                before = read(path)
                result = run_de("offset", path, "100", "-o", self.path("x.lrc"))
                self.assertEqual(result.returncode, 3)
                self.assertIn(reason, result.stderr)
                self.assertEqual(read(path), before)
                self.assertFalse(os.path.exists(self.path("x.lrc")))

    def test_unusual_but_sound_files_open_with_their_length(self):
        mp3 = sox(self.path("voll.mp3"))
        cut = self.path("abgeschnitten.mp3")
        with open(cut, "wb") as f:
            f.write(read(mp3)[:len(read(mp3)) * 2 // 3 + 17])
        flac = sox(self.path("kaputt.flac"), "synth", "4", "sine", "440")
        broken = bytearray(read(flac))
        middle = len(broken) // 2
        broken[middle:middle + 300] = bytes(300)
        with open(flac, "wb") as f:
            f.write(broken)
        cases = [
            (sox(self.path("acht.wav"), "synth", "0.5", "sine", "440", channels=8), 500, ""),
            (sox(self.path("hoch.wav"), "synth", "0.5", "sine", "440", rate=384000), 500, ""),
            (sox(self.path("mono.wav"), "synth", "0.5", "sine", "440", channels=1), 500, ""),
            (sox(self.path("acht-bit.wav"), "synth", "0.5", "sine", "440", channels=1, bits=8), 500, ""),
            (cut, 2000, "ist abgeschnitten"),
            (flac, 4000, ""),
            (self.six_hours(), 6 * 3600 * 1000, ""),
        ]
        for path, length, note in cases:
            with self.subTest(file=os.path.basename(path)):
                before = os.stat(path)
                result = run_de("info", path, "--json")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertAlmostEqual(json.loads(result.stdout)["Audio"]["LengthMs"], length, delta=length // 20)
                self.assertIn(note, result.stderr)
                self.assertEqual(os.stat(path).st_mtime_ns, before.st_mtime_ns)

    def six_hours(self):
        """A WAV file of six hours at 8 kHz mono: its header and a sparse hole, no gigabytes written."""
        path = self.path("sechs-stunden.wav")
        frames = 6 * 3600 * 8000
        data = frames * 2
        with open(path, "wb") as f:
            f.write(b"RIFF" + struct.pack("<I", 36 + data) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16)
                    + b"data" + struct.pack("<I", data))
            f.truncate(44 + data)
        return path


class BadSidecar(AudioSong):
    def test_junk_order_and_lines_past_the_end_open_with_notes_and_are_kept(self):
        self.write("lied.lrc", "Müll ohne Zeit\n[00:0x.00]kaputt\n[00:02.00]zwei\n[00:01.00]eins\n[09:00.00]viel später\n")
        result = run_de("offset", self.song, "0", "-o", self.sidecar)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Zeile 1, 2", result.stderr)
        self.assertIn("nicht der Reihe nach", result.stderr)
        self.assertIn("1 Zeile(n) der LRC-Datei liegen hinter dem Ende des Liedes", result.stderr)
        written = read(self.sidecar).decode("utf-8")
        self.assertTrue(written.startswith("Müll ohne Zeit\r\n[00:0x.00]kaputt\r\n[00:01.00]eins\r\n[00:02.00]zwei\r\n"), written)
        self.assertIn("viel später", written)

    def test_a_sidecar_of_50000_lines_is_refused_and_left_alone(self):
        many = "[00:01.00]Zeile\n" * 50000
        self.write("lied.lrc", many)
        out = self.path("neu.lrc")
        result = run_de("offset", self.song, "100", "-o", out)
        self.assertEqual(result.returncode, 3)
        self.assertIn("hat mehr als 10.000 Zeilen", result.stderr)
        self.assertEqual(read(self.sidecar).decode("utf-8"), many)
        self.assertFalse(os.path.exists(out))

    def test_a_sidecar_that_cannot_be_written_stays_as_it_was(self):
        for args in ({"fsize": 64}, {}):
            with self.subTest(**args):
                target = self.sidecar if args else os.path.join(self.song, "lied.lrc")  # a full disk; no folder
                result = run_de("offset", self.song, "100", "-o", target, **args)
                self.assertEqual(result.returncode, 3, result.stderr)
                self.assertIn("konnte nicht gespeichert werden", result.stderr)
                self.assertEqual(read(self.sidecar).decode("utf-8"), SIDECAR)
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["lied.lrc", "lied.wav"], "no half-written file beside")


if __name__ == "__main__":
    unittest.main()
