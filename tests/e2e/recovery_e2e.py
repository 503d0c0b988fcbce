#!/usr/bin/env python3
"""Nothing lost when the computer fails: the real `kantiro` in an X server (Xvfb) with real key
presses (xdotool). Lines are captured, the program is killed (SIGKILL) before saving, started
again, and its "Wiederherstellen" dialog offers the song: "Öffnen" brings back the captured
stamps, and the song's own file still holds the old ones until Ctrl+S saves.

Run by ctest inside scripts/test-servers.sh; without it the test is skipped (exit code 77).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import DEMO, GERMAN, SKIP, clean_up, need, start_x  # noqa: E402

KANTIRO, CLI = sys.argv[1], sys.argv[2]


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-recovery-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_STATE_HOME=os.path.join(folder, "state"))
        env.pop("QT_QPA_PLATFORM", None)
        song = os.path.join(folder, "lied.mid")
        shutil.copy(DEMO, song)
        lyrics = lambda: subprocess.run([CLI, "lyrics", song], capture_output=True, text=True, env=env).stdout
        before = lyrics()
        log = open(os.path.join(folder, "kantiro.log"), "w")
        search = lambda name: subprocess.run(["xdotool", "search", "--sync", "--name", name], capture_output=True,
                                             text=True, env=env, timeout=30).stdout.split()
        key = lambda *keys: subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        title = lambda window: subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                                              env=env).stdout.strip()

        app = subprocess.Popen([KANTIRO, song], env={**env, **GERMAN}, stdout=log, stderr=subprocess.STDOUT)
        processes.append(app)
        window = search("Kantiro 4 - ")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        time.sleep(3)  # the synthesizer loads behind the progress window
        key("KP_Multiply")  # play and capture
        time.sleep(3.0)
        key("space")
        time.sleep(1.0)
        key("space")
        time.sleep(0.5)
        key("s")
        time.sleep(2.5)  # the changed song is kept within a second
        assert title(window).endswith("*"), title(window)
        app.send_signal(signal.SIGKILL)
        app.wait(timeout=10)
        assert lyrics() == before, "die Originaldatei wurde ohne Speichern verändert"

        again = subprocess.Popen([KANTIRO], env={**env, **GERMAN}, stdout=log, stderr=subprocess.STDOUT)
        processes.append(again)
        dialog = search("Wiederherstellen")[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog], env=env)
        time.sleep(0.5)
        key("Return")  # "Öffnen"
        window = search("lied.mid")[0]
        time.sleep(1.0)
        assert title(window).endswith("*"), f"das wiederhergestellte Lied gilt nicht als geändert: {title(window)}"
        assert lyrics() == before, "die Originaldatei wurde vor dem Speichern verändert"
        key("ctrl+s")
        time.sleep(1.0)
        after = lyrics()
        changed = [new for old, new in zip(before.splitlines(), after.splitlines()) if old != new]
        assert len(changed) >= 2, f"die aufgenommenen Zeiten kamen nicht zurück: {after}"
        assert not os.listdir(os.path.join(folder, "state", "kantiro4", "recovery")), "gespeichert, aber noch aufbewahrt"
        print("wiederhergestellte Stempel:", changed)
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
