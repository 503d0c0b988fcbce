#!/usr/bin/env python3
"""An audio song on stage, as a musician meets it: the real `kantiro` under Xvfb (with openbox
for full-screen) opens a set list of the demo MIDI song and a recording made by sox with its LRC
sidecar. Alt+Right moves to the recording, F11 opens the stage view, P plays it. Its lines
follow it in their order (read from the window's band view stream, which is fed from the same
stage lines) and the stage view's lines change in its picture with each of them; its tone reaches the
PulseAudio null sink (parec) at its own pitch, and S silences it.

Run by ctest inside scripts/test-servers.sh; without it the test is skipped (exit code 77).
"""
import array
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from band_view_e2e import free_port  # noqa: E402
from window_e2e import DEMO, GERMAN, RATE, SKIP, Recording, clean_up, need, start_x  # noqa: E402

KANTIRO = sys.argv[1]
TONE = 550  # Hz: not a note the demo song's synthesizer would sound by itself
LINES = ["Erste Zeile vom Band", "Zweite Zeile kommt danach", "Dritte Zeile in der Mitte",
         "Vierte Zeile fast am Ende", "Fünfte Zeile ganz zum Schluss"]


class BandStream:
    """The window's band view stream: the current sung line of every state, with its arrival."""

    def __init__(self, url):
        self.lines = []
        self.response = None
        threading.Thread(target=self.read, args=(url,), daemon=True).start()

    def read(self, url):
        deadline = time.monotonic() + 30
        while self.response is None and time.monotonic() < deadline:
            try:
                self.response = urllib.request.urlopen(url, timeout=60)
            except OSError:
                time.sleep(0.2)
        for raw in self.response:
            text = raw.decode("utf-8").strip()
            if text.startswith("data:"):
                state = json.loads(text[5:])
                if not isinstance(state, dict):
                    continue  # the heartbeat
                sung = (state.get("line") or {}).get("sung", "").strip()
                if sung and (not self.lines or self.lines[-1][1] != sung):
                    self.lines.append((time.monotonic(), sung))


def tone_frequency(path, start, end):
    """The frequency of the recorded tone between start and end (seconds), from zero crossings."""
    data = array.array("h")
    with open(path, "rb") as raw:
        raw.seek(int(start * RATE) * 2)
        data.frombytes(raw.read(int((end - start) * RATE) * 2))
    crossings = sum(1 for a, b in zip(data, data[1:]) if a < 0 <= b)
    return crossings * RATE / len(data)


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool", "openbox", "import", "parec", "sox"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-audiostage-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        port, access = free_port(), "0123456789abcdef0123456789abcdef"
        config = os.path.join(folder, "config")
        os.makedirs(os.path.join(config, "Brevon"))
        with open(os.path.join(config, "Brevon", "Kantiro 4.ini"), "w", encoding="utf-8") as ini:
            ini.write(f"[General]\nBandViewActive=1\nBandViewPort={port}\nBandViewAddress=127.0.0.1\n"
                      f"BandViewKey={access}\n")
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=config)
        env.pop("QT_QPA_PLATFORM", None)
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        shutil.copy(DEMO, os.path.join(folder, "erstes.mid"))
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", os.path.join(folder, "band.wav"),
                        "synth", "12", "sine", str(TONE), "vol", "0.5"], check=True, capture_output=True)
        with open(os.path.join(folder, "band.lrc"), "w", encoding="utf-8") as lrc:
            lrc.write("".join(f"[00:{1 + 2 * i:05.2f}]{line}\n" for i, line in enumerate(LINES)))
        setlist = os.path.join(folder, "abend.m3u8")
        with open(setlist, "w", encoding="utf-8") as out:
            out.write("#EXTM3U\nerstes.mid\nband.wav\n")

        app = subprocess.Popen([KANTIRO, setlist], env={**env, **GERMAN}, stdout=open(os.path.join(folder, "kantiro.log"), "w"),
                               stderr=subprocess.STDOUT)
        processes.append(app)
        def search(name, timeout=30):
            # xdotool gives up with nothing when a window goes while it looks (the progress window
            # does at start): it looks again until the window is there.
            end = time.monotonic() + timeout
            while True:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                       capture_output=True, text=True, env=env, timeout=30).stdout.split()
                if found or time.monotonic() > end:
                    return found
                time.sleep(0.2)
        window = search("erstes.mid")[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=env, check=True)
        key = lambda *keys: subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        time.sleep(3)  # the synthesizer loads behind the progress window

        key("alt+Right")  # nothing plays: one press moves on
        assert search(r"band\.wav"), "der Audiotitel wurde nicht geöffnet"
        stream = BandStream(f"http://127.0.0.1:{port}/events?key={access}")
        key("F11")
        stage = search("Bühnenansicht")[0]
        time.sleep(1.5)

        recording = Recording(os.path.join(folder, "klang.raw"))
        processes.append(recording.process)
        time.sleep(0.5)
        key("p")
        played = recording.now()
        pictures = []
        deadline = time.monotonic() + 45
        while len(pictures) < 4 and time.monotonic() < deadline:
            if stream.lines and stream.lines[-1][1] in LINES and len(pictures) < len(stream.lines):
                time.sleep(0.3)  # the stage paints the line it was told
                shot = os.path.join(folder, f"buehne{len(pictures)}.png")
                subprocess.run(["import", "-window", stage, shot], env=env, check=True)
                # The lines' part of the picture, above the title and the progress bar.
                pixels = subprocess.run(["convert", shot, "-crop", "100%x75%+0+0", "+repage", "-format", "%#", "info:"],
                                        capture_output=True, text=True, check=True).stdout
                pictures.append((stream.lines[-1][1], pixels))
            time.sleep(0.05)
        sung = [text for _, text in stream.lines]
        assert len(sung) >= 4 and all(text in LINES for text in sung), f"auf der Bühne: {sung}"
        positions = [LINES.index(text) for text in sung]
        assert positions == sorted(positions) and len(set(positions)) == len(positions), sung
        assert len({pixels for _, pixels in pictures}) == len(pictures), \
            f"die Bühnenansicht blieb bei einem Zeilenwechsel gleich: {[text for text, _ in pictures]}"
        heard = recording.now()
        key("s")
        stopped = recording.now()
        time.sleep(2.0)
        recording.stop()
        quiet = recording.level(0.05, 0.45)
        playing = recording.level(played + 1.5, heard - 0.2)
        after = recording.level(stopped + 0.8, stopped + 1.8)
        frequency = tone_frequency(recording.path, played + 1.5, heard - 0.2)
        assert playing > 0.02 and playing > 10 * quiet, f"kein Klang vom Audiotitel ({playing:.4f} gegen {quiet:.4f})"
        assert abs(frequency - TONE) < TONE * 0.03, f"der Ton klingt mit {frequency:.1f} Hz statt {TONE} Hz"
        assert after < playing / 20, f"nach Stop nicht still ({after:.4f} gegen {playing:.4f})"
        print(f"Zeilen auf der Bühne: {' | '.join(sung)}; Klang {playing:.4f} bei {frequency:.1f} Hz, danach {after:.4f}")
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
