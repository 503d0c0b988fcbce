#!/usr/bin/env python3
"""The program on stage, as a musician meets it: the real `kantiro` started with a set list,
in an X server (Xvfb) with a window manager (openbox, for full-screen), real key presses
(xdotool).

F11 opens the stage view full-screen, P plays, Alt+Right twice within two seconds moves to the
next song of the set list (once is not enough while a song plays). A screenshot of the stage
view is not blank. A capture on stage changes the song; the next song then comes without a
question over the stage, and going back brings the change with it.

Run by ctest inside scripts/test-servers.sh; without it the test is skipped (exit code 77).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import DEMO, GERMAN, SKIP, clean_up, need, start_x  # noqa: E402

KANTIRO = sys.argv[1]


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool", "openbox", "import"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-stage-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
        for name in ("erstes.mid", "zweites.mid"):
            shutil.copy(DEMO, os.path.join(folder, name))
        setlist = os.path.join(folder, "abend.m3u8")
        with open(setlist, "w", encoding="utf-8") as out:
            out.write("#EXTM3U\nerstes.mid\nzweites.mid\n")

        app = subprocess.Popen([KANTIRO, setlist], env={**env, **GERMAN}, stdout=open(os.path.join(folder, "kantiro.log"), "w"),
                               stderr=subprocess.STDOUT)
        processes.append(app)
        search = lambda name: subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", name],
                                             capture_output=True, text=True, env=env, timeout=30).stdout.split()
        window = search("erstes.mid")[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=env, check=True)
        key = lambda *keys: subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        time.sleep(3)  # the synthesizer loads behind the progress window

        key("F11")
        stage = search("Bühnenansicht")[0]
        time.sleep(1.0)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", stage], capture_output=True, text=True,
                                  env=env).stdout
        assert "1280x900" in geometry, f"die Bühnenansicht füllt den Bildschirm nicht: {geometry}"

        key("p")
        time.sleep(3.0)
        shot = os.path.join(folder, "buehne.png")
        subprocess.run(["import", "-window", stage, shot], env=env, check=True)
        colours = int(subprocess.run(["identify", "-format", "%k", shot], capture_output=True, text=True).stdout)
        assert colours > 8, f"Bildschirmfoto der Bühnenansicht ohne Inhalt ({colours} Farben)"

        # A change on stage: a capture while the song plays (Rec, Space twice), Stop, and on.
        key("KP_Multiply")
        for _ in range(2):
            time.sleep(0.8)
            key("space")
        key("s")
        time.sleep(0.3)
        key("p")
        time.sleep(0.5)
        assert search(r"erstes\.mid\*"), "die Aufnahme hat das Lied nicht geändert"

        key("alt+Right")
        time.sleep(0.5)
        assert search("erstes.mid"), "ein einzelner Druck hat das laufende Lied abgebrochen"
        key("alt+Right")
        time.sleep(1.5)
        assert search("zweites.mid"), "der zweite Druck hat nicht zum nächsten Titel gewechselt"
        # No question over the stage: the change waits with its entry and comes back with it.
        questions = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kantiro 4$"],
                                   capture_output=True, text=True, env=env).stdout.split()
        assert not questions, "eine Frage erschien über der Bühnenansicht"
        key("alt+Left")
        time.sleep(1.5)
        assert search(r"erstes\.mid\*"), "die Änderung kam mit dem Lied nicht zurück"
        print("Bühnenansicht:", geometry.split("Geometry:")[-1].strip(), f"{colours} Farben")
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
