#!/usr/bin/env python3
"""A foot controller on stage: the real `kantiro` in an X server (Xvfb) with a set list, its MIDI
input connected to a JACK client of ours that sends what a pedal board sends. A controller
plays (sound on the null sink), a note goes to the next song (twice, while a song plays), a
program change chooses the third song, another controller opens the stage view.

Run by ctest inside scripts/test-servers.sh (JACK and PulseAudio); without it the test is
skipped (exit code 77).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_e2e import DEMO, GERMAN, Recording, SKIP, clean_up, need, start_x  # noqa: E402

KANTIRO, SENDER = sys.argv[1], sys.argv[2]


def main():
    if not os.environ.get("KANTIRO_TEST_SERVERS"):
        print("ohne Testserver (scripts/test-servers.sh): übersprungen")
        return SKIP
    for program in ("Xvfb", "xdotool", "parec"):
        need(program)
    folder = tempfile.mkdtemp(prefix="kantiro-remote-")
    processes = []
    try:
        xvfb, display = start_x(folder)
        processes.append(xvfb)
        config = os.path.join(folder, "config")
        env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=config,
                   XDG_STATE_HOME=os.path.join(folder, "state"))
        env.pop("QT_QPA_PLATFORM", None)
        for name in ("erstes.mid", "zweites.mid", "drittes.mid"):
            shutil.copy(DEMO, os.path.join(folder, name))
        setlist = os.path.join(folder, "abend.m3u8")
        with open(setlist, "w", encoding="utf-8") as out:
            out.write("#EXTM3U\nerstes.mid\nzweites.mid\ndrittes.mid\n")
        client = f"kantiro-pedal-{os.getpid()}"
        os.makedirs(os.path.join(config, "Brevon"))
        with open(os.path.join(config, "Brevon", "Kantiro 4.ini"), "w", encoding="utf-8") as ini:
            ini.write(f"[General]\nRemoteInputPort={client}:out\nRemoteMidiPlayStop=CC:1:64\n"
                      "RemoteMidiNextTitle=Note:1:60\nRemoteMidiStageView=CC:1:65\nRemoteProgramChannel=17\n")

        recording = Recording(os.path.join(folder, "klang.raw"))
        processes.append(recording.process)
        app = subprocess.Popen([KANTIRO, setlist], env={**env, **GERMAN}, stdout=open(os.path.join(folder, "kantiro.log"), "w"),
                               stderr=subprocess.STDOUT)
        processes.append(app)
        search = lambda name, timeout=30: subprocess.run(["xdotool", "search", "--sync", "--name", name],
                                                         capture_output=True, text=True, env=env,
                                                         timeout=timeout).stdout.split()
        window = search("erstes.mid")[0]
        time.sleep(3)  # the synthesizer loads behind the progress window
        # The pedal board is plugged in now: the program looks for its stored input once a
        # second and opens it; the sender's steps are timed from that moment.
        steps = ["wait:500", "cc:1:64:127", "wait:100", "cc:1:64:0", "wait:5000",
                 "note:1:60:100", "wait:100", "note:1:60:0", "wait:300", "note:1:60:100", "wait:100", "note:1:60:0",
                 "wait:2000", "pc:1:2", "wait:2000", "cc:1:65:127", "wait:100", "cc:1:65:0"]
        sender = subprocess.Popen([SENDER, client, *steps], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        processes.append(sender)
        first = sender.stdout.readline().split()
        assert first[:1] == ["start"], sender.stderr.read()
        start = int(first[1]) / 1e6  # the sender's steady clock is the monotonic clock read here
        # The window's titles as they come, until the sender is done and the last step had time.
        titles = []
        deadline = start + 0.6 + 5.0 + 0.1 + 0.6 + 2.0 + 2.0 + 2.0
        while time.monotonic() < deadline:
            name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                                  env=env).stdout.strip()
            if not titles or titles[-1] != name:
                titles.append(name)
            time.sleep(0.1)
        songs = [t.rsplit("/", 1)[-1] for t in titles]
        assert songs[:3] == ["erstes.mid", "zweites.mid", "drittes.mid"], f"Titel nacheinander: {songs}"
        assert search("Bühnenansicht", 10), "der Controller hat die Bühnenansicht nicht geöffnet"
        # The demo song counts one bar in (2.4 s) before its first note.
        playing_since = start + 0.6 + 2.8 - recording.started
        recording.stop()
        level = recording.level(playing_since, playing_since + 1.5)
        quiet = recording.level(0.1, 0.4)
        assert level > 0.01 and level > 10 * quiet, f"kein Klang nach dem Tritt ({level:.4f} gegen {quiet:.4f})"
        print(f"Klang nach dem Tritt {level:.4f}; Titel gewechselt, Bühnenansicht offen")
        return 0
    finally:
        clean_up(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
