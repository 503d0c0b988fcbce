#!/usr/bin/env python3
"""A batch run killed at any moment leaves every song either as it was or fully written.

Converts a few hundred generated songs to format 0 on two jobs, kills the run at points spread
over its length, and then checks every file byte for byte against the original and against the
result of an undisturbed run; at the end every song of the tree must open again."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLI = sys.argv.pop(1)
SONGS = 300


def song(number):
    """A format 1 song of two tracks, with a few lyric lines and many notes, different for each number."""
    def var(n):
        out = [n & 0x7F]
        while n > 0x7F:
            n >>= 7
            out.insert(0, (n & 0x7F) | 0x80)
        return bytes(out)

    def meta(kind, data):
        return b"\x00\xFF" + bytes([kind]) + var(len(data)) + data

    def chunk(body):
        return b"MTrk" + len(body).to_bytes(4, "big") + body

    conductor = meta(0x51, bytes([0x07, 0xA1, 0x20 + number % 50])) + meta(0x2F, b"")
    music = bytearray()
    for line in range(number % 6):
        music += meta(0x05, f"Zeile {line} von Lied {number}\r".encode())
    for step in range(1500):
        key = 40 + (step * 7 + number) % 40
        music += var(60) + bytes([0x90, key, 90]) + var(60) + bytes([0x80, key, 0])
    music += meta(0x2F, b"")
    header = b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + (2).to_bytes(2, "big") + (480).to_bytes(2, "big")
    return header + chunk(conductor) + chunk(bytes(music))


def batch(kind, root, wait=True):
    args = [CLI, "batch", kind, root, "--jobs", "2", "--settings", SETTINGS]
    if wait:
        return subprocess.run(args, capture_output=True, text=True)
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def songs_of(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(".mid"):
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    files[os.path.relpath(path, root)] = f.read()
    return files


class KilledBatchRun(unittest.TestCase):
    def test_every_song_is_as_it_was_or_fully_written(self):
        with tempfile.TemporaryDirectory() as tmp:
            originals = os.path.join(tmp, "originale")
            for number in range(SONGS):
                folder = os.path.join(originals, f"Ordner {number % 7}")
                os.makedirs(folder, exist_ok=True)
                with open(os.path.join(folder, f"lied{number}.mid"), "wb") as out:
                    out.write(song(number))
            before = songs_of(originals)

            converted = os.path.join(tmp, "ungestört")
            shutil.copytree(originals, converted)
            started = time.monotonic()
            result = batch("f0", converted)
            length = time.monotonic() - started
            self.assertEqual(result.returncode, 0, result.stderr)
            after = songs_of(converted)
            self.assertTrue(all(after[name] != before[name] for name in before))

            rng = random.Random(10)
            interrupted = 0
            for trial in range(8):
                work = os.path.join(tmp, f"lauf{trial}")
                shutil.copytree(originals, work)
                run = batch("f0", work, wait=False)
                time.sleep(length * rng.uniform(0.1, 0.9))
                run.send_signal(signal.SIGKILL)
                run.wait()
                found = songs_of(work)
                self.assertEqual(set(found), set(before))
                written = 0
                for name, data in found.items():
                    self.assertIn(data, (before[name], after[name]), f"Lauf {trial}: {name} ist halb geschrieben")
                    written += data == after[name]
                interrupted += 0 < written < SONGS

                # Every song of the tree opens and can be worked on again.
                again = batch("update", work)
                self.assertEqual(again.returncode, 0, again.stderr)
                self.assertEqual(again.stdout, f"Vorgang erfolgreich abgeschloßen!\n{SONGS} Dateien wurden bearbeitet!\n")
                shutil.rmtree(work)
            self.assertGreater(interrupted, 0, "kein Lauf wurde mitten in der Arbeit beendet")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as home:
        SETTINGS = os.path.join(home, "empty.ini")
        open(SETTINGS, "w").close()
        unittest.main(verbosity=1)
