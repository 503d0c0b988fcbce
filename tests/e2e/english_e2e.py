#!/usr/bin/env python3
"""The program in English, as a musician outside the German-speaking countries meets it: the
real `kantiro` under LANG=en_US.UTF-8 in an X server (Xvfb) with real key presses (xdotool).

It opens a song, loads lyrics through "Lyrics > Load" (the file dialog is titled "Load
lyrics"), captures two lines with Numpad * and Space while the song plays, saves with Ctrl+S
(`kantiro-cli lyrics` shows the new lines), and on quitting with the capture undone asks in
English, with English buttons (Escape keeps the program, Enter saves). What a
message box says is read from the program's log of its messages.

Run by ctest inside scripts/test-servers.sh; without the servers it is skipped (exit code 77).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_e2e import DEMO, SKIP, clean_up, file_bytes, need, start_x

KANTIRO, CLI = (sys.argv + ["", ""])[1:3]
ENGLISH = {"LANG": "en_US.UTF-8", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "",
           "QT_LOGGING_RULES": "kantiro.messages.info=true"}
LYRICS = ["Hello, my little ducks", "swimming on the lake", "heads down in the water"]


def wait_for(condition, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return False


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-english-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        song = os.path.join(folder, "song.mid")
        shutil.copy(DEMO, song)
        text = os.path.join(folder, "lyrics.txt")
        with open(text, "w", encoding="utf-8") as lyrics:
            lyrics.write("\n".join(LYRICS) + "\n")

        log_path = os.path.join(folder, "kantiro.log")
        app = subprocess.Popen([KANTIRO, song], env=dict(env, **ENGLISH), stdout=open(log_path, "w"),
                               stderr=subprocess.STDOUT)
        processes.append(app)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Kantiro 4 - "], capture_output=True,
                                text=True, env=env, timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        key = lambda *keys: subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        time.sleep(3)  # the synthesizer loads behind the progress window

        # "Lyrics" is the menu after "File": open "File" by mouse, go right, take its first entry.
        subprocess.run(["xdotool", "mousemove", "--window", window, "14", "8", "click", "1"], env=env, check=True)
        time.sleep(0.5)
        key("Right")
        time.sleep(0.3)
        key("Return")
        dialog = lambda: subprocess.run(["xdotool", "search", "--name", "^Load lyrics$"], capture_output=True,
                                        text=True, env=env).stdout.split()
        assert wait_for(lambda: dialog()), "no file dialog titled \"Load lyrics\""
        time.sleep(0.5)
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=env, check=True)
        key("Return")
        assert wait_for(lambda: not dialog()), "the file dialog stayed open"
        time.sleep(1.0)

        key("p")
        time.sleep(2.5)
        key("KP_Multiply")
        time.sleep(0.8)
        key("space")
        time.sleep(1.0)
        key("space")
        time.sleep(0.5)
        key("s")
        time.sleep(1.0)
        key("ctrl+s")
        time.sleep(1.0)
        lines = subprocess.run([CLI, "lyrics", song], capture_output=True, text=True, env=env).stdout
        for line in LYRICS:
            assert line in lines, f"{line!r} not in the saved song:\n{lines}"

        # An unsaved change (the capture undone), then Quit: the question and its buttons are
        # English.
        saved = file_bytes(song)
        key("ctrl+z")
        time.sleep(1.0)
        key("ctrl+q")
        asked = lambda: "Save the changes to \"song.mid\"? | Save | Cancel | Discard" in open(
            log_path, encoding="utf-8", errors="replace").read()
        assert wait_for(asked, 5), "no English question before quitting:\n" + open(log_path, encoding="utf-8").read()
        key("Escape")
        time.sleep(1.0)
        assert app.poll() is None, "the program ended although Cancel was chosen"
        assert file_bytes(song) == saved
        key("ctrl+q")
        time.sleep(1.0)
        key("Return")
        app.wait(timeout=15)
        assert file_bytes(song) != saved, "Save on quitting wrote nothing"
        log = open(log_path, encoding="utf-8", errors="replace").read()
        german = [word for word in ("Speichern", "Verwerfen", "Abbrechen", "Änderungen") if word in log]
        assert not german, f"German in what the program said: {german}\n{log}"
        print("English throughout:", [l for l in log.splitlines() if "|" in l])
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
