#!/usr/bin/env python3
"""The program as a musician meets it: the real `kantiro` in an X server (Xvfb), real key
presses (xdotool), its sound recorded from the PulseAudio null sink (parec).

P plays (sound), Numpad * starts a timing capture, Space stamps lines, S stops (silence), and
Ctrl+S saves: `kantiro-cli lyrics` then shows the captured stamps. A screenshot of the window
with the song is not blank. There is no window manager: a transposition through its dialog and
notice leaves the keyboard with the main window (Ctrl+S saves), and ending with unsaved
changes asks first (Escape keeps the program, Enter saves and ends).

Run by ctest inside scripts/test-servers.sh, which starts the sound server; without it the
test is skipped (exit code 77).
"""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

KANTIRO, CLI = (sys.argv + ["", ""])[1:3]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO = os.path.join(ROOT, "data", "songs", "alle-meine-entchen.mid")
RATE = 48000
SKIP = 77
# The program's language in the tests: they read its German texts, so it speaks German whatever
# language the machine has (CI runs with LANG=C.UTF-8, which means English). LANGUAGE chooses
# German; the locale stays C.UTF-8, which every machine has: under a locale the machine lacks
# (de_DE.UTF-8 often is one), Xlib writes a window's title in a legacy encoding and xdotool no
# longer finds "Bühnenansicht".
GERMAN = {"LANG": "C.UTF-8", "LANGUAGE": "de", "LC_ALL": ""}


def need(program):
    if shutil.which(program) is None:
        print(f"{program} fehlt: übersprungen")
        sys.exit(SKIP)


def end(process):
    """Ends a process that still runs: asked first, killed after 10 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


def clean_up(processes, folder, end_one=end):
    """Ends the processes, the last started first, and removes the folder (kept with KANTIRO_KEEP)."""
    for process in reversed(processes):
        end_one(process)
    if os.environ.get("KANTIRO_KEEP"):
        print("Ordner:", folder)
    else:
        shutil.rmtree(folder, ignore_errors=True)


def start_x(folder):
    """An X server on a free display; returns (process, display)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "xvfb.log"), "w"))
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise RuntimeError("Xvfb startet nicht")
    return xvfb, ":" + display


def rms(samples):
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768.0


class Recording:
    """The null sink's monitor, recorded from now on."""

    def __init__(self, path):
        self.path = path
        self.started = time.monotonic()
        self.process = subprocess.Popen(["parec", "--device=kantiro_null.monitor", "--format=s16le", f"--rate={RATE}",
                                         "--channels=1", "--latency-msec=20", "--raw", path])

    def level(self, start, end):
        """RMS of the seconds start..end since the recording began."""
        data = array.array("h")
        with open(self.path, "rb") as raw:
            raw.seek(int(start * RATE) * 2)
            chunk = raw.read(int((end - start) * RATE) * 2)
        data.frombytes(chunk[: len(chunk) // 2 * 2])
        return rms(data)

    def now(self):
        return time.monotonic() - self.started

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def file_bytes(path):
    with open(path, "rb") as song:
        return song.read()


def transpose_up(env, window, key):
    """ " Bearbeiten " > "Transponierung", one semitone up, OK — by mouse and keys."""
    # The third menu of the bar, at the place the window's font gives it.
    subprocess.run(["xdotool", "mousemove", "--window", window, "146", "8", "click", "1"], env=env, check=True)
    time.sleep(0.5)
    key("Up", "Return")  # the last entry: "Transponierung"
    time.sleep(1.0)
    # The dialog opens with Abbrechen focused: to the amount, up one, back to OK, press it.
    key("Tab", "Up", "shift+Tab", "shift+Tab", "space")
    time.sleep(1.0)


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool", "parec", "import"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-e2e-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        song = os.path.join(folder, "lied.mid")
        shutil.copy(DEMO, song)
        before = subprocess.run([CLI, "lyrics", song], capture_output=True, text=True, env=env).stdout.splitlines()

        app = subprocess.Popen([KANTIRO, song], env={**env, **GERMAN}, stdout=open(os.path.join(folder, "kantiro.log"), "w"),
                               stderr=subprocess.STDOUT)
        processes.append(app)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Kantiro 4 - "], capture_output=True,
                                text=True, env=env, timeout=30).stdout.split()[0]
        # Real key presses (XTEST) go to the window that has the keyboard focus.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        key = lambda *keys: subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        time.sleep(3)  # the synthesizer loads behind the progress window

        shot = os.path.join(folder, "fenster.png")
        subprocess.run(["import", "-window", "root", shot], env=env, check=True)
        colours = subprocess.run(["identify", "-format", "%k", shot], capture_output=True, text=True).stdout
        assert int(colours) > 20, f"Bildschirmfoto ohne Inhalt ({colours} Farben)"

        recording = Recording(os.path.join(folder, "klang.raw"))
        processes.append(recording.process)
        time.sleep(0.5)
        key("p")
        played = recording.now()
        time.sleep(2.5)
        key("KP_Multiply")  # the capture starts where the song is
        time.sleep(0.8)
        key("space")
        time.sleep(1.0)
        key("space")
        time.sleep(0.5)
        key("s")
        stopped = recording.now()
        time.sleep(2.0)
        recording.stop()  # parec writes its file in blocks: look at it once it is complete
        quiet = recording.level(0.1, 0.4)
        # The demo song counts one bar in (2.4 s) before its first note.
        playing = recording.level(played + 2.7, stopped - 0.1)
        after = recording.level(stopped + 0.8, stopped + 1.8)
        assert playing > 0.01 and playing > 10 * quiet, f"kein Klang beim Abspielen ({playing:.4f} gegen {quiet:.4f})"
        assert after < playing / 20, f"nach Stop nicht still ({after:.4f} gegen {playing:.4f})"

        key("ctrl+s")
        time.sleep(1.0)
        after_save = subprocess.run([CLI, "lyrics", song], capture_output=True, text=True, env=env).stdout.splitlines()
        assert len(after_save) == len(before), (before, after_save)
        changed = [new for old, new in zip(before, after_save) if old != new]
        assert len(changed) >= 2, f"keine neuen Zeitstempel gespeichert: {after_save}"
        print("Klang beim Abspielen %.4f, nach Stop %.4f; neue Stempel: %s" % (playing, after, changed))

        # Without a window manager: a dialog and its notice take the keyboard, and the main
        # window has it back afterwards (Ctrl+S saves).
        title = lambda: subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                                       env=env).stdout.strip()
        saved = file_bytes(song)
        transpose_up(env, window, key)
        key("Return")  # the notice of the intelligent transposition
        time.sleep(0.5)
        assert title().endswith("*"), f"keine ungespeicherte Änderung im Titel: {title()}"
        key("ctrl+s")
        time.sleep(1.0)
        assert file_bytes(song) != saved, "Strg+S nach dem Dialog hat nicht gespeichert"
        assert not title().endswith("*"), title()

        # Ending with unsaved changes asks; Abbrechen (Escape) keeps the program, Speichern
        # (Enter) writes the song and ends it.
        saved = file_bytes(song)
        transpose_up(env, window, key)
        key("Return")
        time.sleep(0.5)
        key("ctrl+q")
        time.sleep(1.0)
        key("Escape")
        time.sleep(1.0)
        assert app.poll() is None, "das Programm endete trotz Abbrechen"
        assert file_bytes(song) == saved
        key("ctrl+q")
        time.sleep(1.0)
        key("Return")
        app.wait(timeout=15)
        assert file_bytes(song) != saved, "Speichern beim Beenden hat nichts geschrieben"
        log = open(os.path.join(folder, "kantiro.log"), encoding="utf-8", errors="replace").read()
        assert "realtime scheduling" not in log, log
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
