"""What the black-box tests of kantiro-cli share: the tool, the demo song, a run of the tool
that never reads the settings of whoever runs the tests, a temporary folder per test, a run
with its memory and time bounded, and small songs built as bytes."""
import atexit
import os
import subprocess
import sys
import tempfile
import time
import unittest

CLI = sys.argv.pop(1)
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


DEMO = os.path.join(ROOT, "data", "songs", "alle-meine-entchen.mid")


CORPUS = os.path.join(ROOT, "..", "shared", "corpus")
# Words for the demo song: a heading, three sung lines, a blank line.
DEMO_TEXT = "Strophe:\nAlle meine Entchen\nschwimmen auf dem See,\n\nschwimmen auf dem See.\n"

# Never the settings of whoever runs the tests: an empty file of our own.
_HOME = tempfile.TemporaryDirectory()
atexit.register(_HOME.cleanup)
EMPTY_SETTINGS = os.path.join(_HOME.name, "empty.ini")
open(EMPTY_SETTINGS, "w").close()


def run(*args, settings=True):
    extra = []
    if settings:
        # Never read the settings of whoever runs the tests.
        extra = ["--settings", EMPTY_SETTINGS]
    cmd = [CLI, *args, *extra] if args and not args[0].startswith("--") else [CLI, *args]
    return subprocess.run(cmd, capture_output=True, text=True)


FIXTURES = os.path.join(ROOT, "..", "shared", "fixtures", "lyrics")


def lyric_lines(path):
    result = run("lyrics", path)
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


class InFolder(unittest.TestCase):
    """A test with a temporary folder of its own."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as out:
            out.write(text)
        return self.path(name)


def melody_song(path, notes):
    """A format 0 song of `notes` eighth notes (division 96), one after another."""
    events = bytearray()
    for i in range(notes):
        events += bytes([0x00, 0x90, 60 + i % 12, 90, 0x30, 0x80, 60 + i % 12, 0])
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as out:
        out.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big"))
        out.write(b"MTrk" + len(events).to_bytes(4, "big") + events)
    return path


def smf(lines=(), fmt=1, sysex_in_music=False):
    """A small song: a conductor track and a music track holding the given lyric lines."""
    def var(n):
        out = [n & 0x7F]
        while n > 0x7F:
            n >>= 7
            out.insert(0, (n & 0x7F) | 0x80)
        return bytes(out)

    def meta(delta, kind, data):
        return var(delta) + bytes([0xFF, kind]) + var(len(data)) + data

    def chunk(body):
        return b"MTrk" + len(body).to_bytes(4, "big") + body

    conductor = meta(0, 0x51, bytes([0x07, 0xA1, 0x20])) + meta(0, 0x2F, b"")
    music = b""
    if sysex_in_music:
        music += b"\x00\xF0\x05\x7E\x7F\x09\x01\xF7"
    for line in lines:
        music += meta(0, 0x05, line.encode("cp1252") + b"\r") + b"\x83\x60\x90\x3C\x64"
    music += b"\x83\x60\x80\x3C\x00" + meta(0, 0x2F, b"")
    tracks = [conductor + music] if fmt == 0 else [conductor, music]
    header = b"MThd" + (6).to_bytes(4, "big") + fmt.to_bytes(2, "big") + len(tracks).to_bytes(2, "big") + (480).to_bytes(2, "big")
    return header + b"".join(chunk(t) for t in tracks)


BROKEN = b"MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xF4"


GERMAN = dict(os.environ, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")


def run_capped(*args, memory=1 << 30, timeout=30):
    """The tool with a bound on its memory and its time: a reader that reads without end or waits
    for a writer fails the test instead of filling the machine or hanging."""
    import resource

    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (memory, memory))

    try:
        return subprocess.run([CLI, *args, "--settings", EMPTY_SETTINGS], capture_output=True, text=True, env=GERMAN,
                              preexec_fn=cap, timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        raise AssertionError(f"kantiro-cli {' '.join(args)} did not end within {timeout} s") from expired


def filecmp_same(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def verse_song(second_verse_syllables=6):
    """A song as a notation program writes it: each verse in a track of its own on the melody's notes."""
    def var(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(out)

    def chunk(events):
        body, now = b"", 0
        for tick, data in events + [(24 * 480, b"\xFF\x2F\x00")]:
            body += var(tick - now) + data
            now = tick
        return b"MTrk" + len(body).to_bytes(4, "big") + body

    def lyric(text):
        data = text.encode("utf-8")
        return b"\xFF\x05" + var(len(data)) + data

    first = "Al le mei ne Ent chen schwim men auf dem See, schwim men auf dem See, Köpf chen in das Was ser, Schwänz chen".split()
    second = "Al le mei ne Täub chen gur ren auf dem Dach,".split()[:second_verse_syllables]
    tracks = [chunk([(0, b"\xFF\x51\x03\x07\xA1\x20")])]
    for channel, words in enumerate((first, second)):
        events = []
        for i in range(24):
            if i < len(words):
                events.append((i * 480, lyric(words[i])))
            events += [(i * 480, bytes([0x90 | channel, 60, 90])), (i * 480 + 400, bytes([0x90 | channel, 60, 0]))]
        tracks.append(chunk(events))
    return b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + len(tracks).to_bytes(2, "big") + (480).to_bytes(2, "big") + b"".join(tracks)


SOUNDFONTS = ["/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
              "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"]


SENDER = os.environ.get("KANTIRO_TEST_MIDI_SENDER", "")


def start_sender(test, client, *steps):
    """Our JACK client `client` playing `steps`; the test is skipped without a JACK server (failed
    under the test servers, which must have started one)."""
    sender = subprocess.Popen([SENDER, client, *steps], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    time.sleep(0.3)
    if sender.poll() == 3:
        if os.environ.get("KANTIRO_TEST_SERVERS"):
            test.fail("the JACK server is not running")
        test.skipTest("the JACK server is not running")
    return sender


def main():
    unittest.main(verbosity=1)
