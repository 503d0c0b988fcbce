#!/usr/bin/env python3
"""kantiro-cli's playing commands (kantiro-play): ports, play, render, follow and the band view."""
import json
import os
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unittest

from cli_support import *  # noqa: F401,F403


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
    main()
