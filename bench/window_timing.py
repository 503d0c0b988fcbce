#!/usr/bin/env python3
"""Start-up and reaction of the real window, measured from outside as a user meets them.

  scripts/test-servers.sh python3 bench/window_timing.py build/release/src/app/kantiro [RUNS]

- Start-up: from starting `kantiro SONG` to its window showing the song (the SoundFont then
  loads behind the progress window), median and spread over RUNS starts. Under
  scripts/test-servers.sh the starts alternate between the desktop with the JACK and the
  PulseAudio server and one without any sound server (the same servers hidden from the
  program), so both figures come from the same minutes of the machine.
- Play: from the P key to the first sound at the PulseAudio sink, with a song whose first note
  sounds at its very start.
Both run under an X server of their own (Xvfb); times are taken by polling every 5 ms.
"""
import array
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KANTIRO = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
RATE = 48000
# The program speaks German, as in every earlier run, whatever the machine's language: LANGUAGE
# chooses it, the locale stays one every machine has (see tests/e2e/window_e2e.py).
GERMAN = {"LANG": "C.UTF-8", "LANGUAGE": "de", "LC_ALL": ""}


def start_x(folder):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        return xvfb, ":" + pipe.readline().strip()


def window(env, title):
    found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True, env=env).stdout.split()
    return found[0] if found else None


def wait_window(env, title, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = window(env, title)
        if found:
            return found
        time.sleep(0.005)
    raise RuntimeError("kein Fenster")


def without_servers(env, folder):
    """The environment of a desktop without sound servers: JACK and PulseAudio are looked for
    where none runs, and PulseAudio is not started on demand."""
    config = os.path.join(folder, "pulse-client.conf")
    with open(config, "w") as f:
        f.write("autospawn = no\n")
    return dict(env, JACK_DEFAULT_SERVER="kantiro-timing-none-%d" % os.getpid(),
                PULSE_SERVER="unix:" + os.path.join(folder, "no-pulse-server"), PULSE_CLIENTCONFIG=config)


def start_once(env, demo):
    begin = time.monotonic()
    app = subprocess.Popen([KANTIRO, demo], env=dict(env, **GERMAN), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_window(env, "Kantiro 4 - ")
        return time.monotonic() - begin
    finally:
        app.terminate()
        app.wait(timeout=10)


def report(label, starts):
    print("Start bis Fenster mit Lied%s: Median %.0f ms, min %.0f ms, max %.0f ms (%d Starts)"
          % (label, statistics.median(starts) * 1000, min(starts) * 1000, max(starts) * 1000, len(starts)))


def song_with_first_note_at_start(path):
    """A one-bar song: a note at tick 0, a lyric line."""
    def var(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, 0x80 | (n & 0x7F))
            n >>= 7
        return bytes(out)
    events = b"\x00\xff\x05\x05Start" + b"\x00\xff\x05\x01\r" + b"\x00\x90\x45\x64" + var(1920) + b"\x80\x45\x00" + b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (480).to_bytes(2, "big"))
        f.write(b"MTrk" + len(events).to_bytes(4, "big") + events)


def time_to_first_sound(env):
    """Presses P and returns the milliseconds until the first sound reaches the sink's monitor.
    The recording is read as it comes in, each piece stamped when it arrives, so the sound's
    time is the arrival of its piece less the samples after it in that piece."""
    parec = subprocess.Popen(["parec", "--device=kantiro_null.monitor", "--format=s16le", f"--rate={RATE}",
                              "--channels=1", "--latency-msec=2", "--raw"], stdout=subprocess.PIPE, bufsize=0)
    found = {}

    def listen():
        while "at" not in found:
            piece = parec.stdout.read(2 * 96)
            arrived = time.monotonic()
            if not piece:
                return
            samples = array.array("h")
            samples.frombytes(piece[: len(piece) // 2 * 2])
            loud = next((i for i, s in enumerate(samples) if abs(s) > 300), None)
            if loud is not None and found.get("armed"):
                found["at"] = arrived - (len(samples) - loud) / RATE

    listener = threading.Thread(target=listen)
    listener.start()
    time.sleep(1.0)  # the recording runs and the song is silent
    found["armed"] = True
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", "p"], env=env, check=True)
    time.sleep(1.5)
    parec.terminate()
    parec.wait()
    listener.join()
    return (found["at"] - pressed) * 1000 if "at" in found else None


def main():
    folder = tempfile.mkdtemp(prefix="kantiro-timing-")
    xvfb, display = start_x(folder)
    env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    demo = os.path.join(ROOT, "data", "songs", "alle-meine-entchen.mid")
    try:
        if not os.environ.get("KANTIRO_TEST_SERVERS"):
            report("", [start_once(env, demo) for _ in range(RUNS)])
            print("Mit Tonservern und Play bis Klang: nur unter scripts/test-servers.sh gemessen")
            return
        quiet = without_servers(env, folder)
        plain, served = [], []
        for _ in range(RUNS):
            plain.append(start_once(quiet, demo))
            served.append(start_once(env, demo))
        report(" ohne Tonserver", plain)
        report(" mit JACK und PulseAudio", served)
        print("Unterschied der Mediane: %.0f ms" % ((statistics.median(served) - statistics.median(plain)) * 1000))
        song = os.path.join(folder, "anfang.mid")
        song_with_first_note_at_start(song)
        delays = []
        for _ in range(5):
            app = subprocess.Popen([KANTIRO, song], env=dict(env, **GERMAN), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wid = wait_window(env, "Kantiro 4 - ")
            time.sleep(3)  # the synthesizer has loaded
            subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, check=True)
            delay = time_to_first_sound(env)
            app.terminate()
            app.wait(timeout=10)
            if delay is not None:
                delays.append(delay)
        if delays:
            print("Play-Taste bis erster Klang an der Senke: Median %.0f ms (%s ms)"
                  % (statistics.median(delays), ", ".join("%.0f" % d for d in delays)))
    finally:
        xvfb.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
