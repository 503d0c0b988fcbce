#!/usr/bin/env python3
"""The key finder measured on the corpus songs whose key is known.

A song's key counts as known when
- the key signature the file starts with agrees with its music: of all fifteen sets of
  accidentals, the signature's seven pitch classes cover the most of the notes' sounding time
  (drums left out; one signature at the start, contradicting ones say nothing), or
- the work is known from its source (the table below).
The detected key (`kantiro-cli info --json`, "Key") is right when it is the same key, or its
relative (same accidentals, the other mode): files often leave a signature's mode byte at major,
so the relative is counted as right but shown apart. The goal: right on at least 90 %.

    bench/key_corpus.py [--cli build/dev/src/cli/kantiro-cli] [--corpus ../shared/corpus]
"""
import argparse
import csv
import json
import os
import subprocess
import sys

NAMES = ["C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
DIATONIC = (0, 2, 4, 5, 7, 9, 11)

# Works whose key their catalogue names: (root, minor).
KNOWN_FROM_SOURCE = {
    "dmp_mozart_aveverum.mid": (2, False),    # Ave verum corpus, K. 618: D major
    "dmp_mozart_diesirae.mid": (2, True),     # Requiem, K. 626, Dies irae: d minor
    "jazz_test-c-major-scale.mid": (0, False),  # a C major scale, as its name says
}


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=120)


def signed(byte):
    return byte - 256 if byte > 127 else byte


def music_and_signature(cli, song):
    """Per pitch class the ticks it sounds (drums left out), and the start's signature or None."""
    dumped = run(cli, "dump", song, "--json")
    if dumped.returncode != 0:
        return None, None
    tracks = json.loads(dumped.stdout)["Tracks"]
    weights = [0] * 12
    signatures = {}
    for track in tracks:
        sounding = {}
        for event in track["Events"]:
            command = event["Command"]
            if command == 0xFF and event["MType"] == 0x59:
                data = bytes.fromhex(event["Meta"].replace(" ", ""))
                if len(data) == 2 and -7 <= signed(data[0]) <= 7:
                    signatures.setdefault(event["Position"], set()).add((signed(data[0]), data[1] == 1))
                continue
            if not 0x80 <= command < 0xA0 or command & 0x0F == 9:
                continue
            key = (command & 0x0F, event["Value"][0])
            if command >= 0x90 and event["Value"][1] > 0:
                sounding.setdefault(key, []).append(event["Position"])
            elif sounding.get(key):
                start = sounding[key].pop(0)
                weights[key[1] % 12] += max(event["Position"] - start, 1)
    if not signatures:
        return weights, None
    first = signatures[min(signatures)]
    accidentals = {sharps for sharps, _ in first}
    if len(accidentals) != 1:
        return weights, None
    # Of several at the start with the same accidentals, a minor one is the file's real word.
    sharps = accidentals.pop()
    return weights, (sharps, any(minor for _, minor in first))


def coverage(weights, sharps):
    tonic = sharps * 7 % 12
    return sum(weights[(tonic + step) % 12] for step in DIATONIC)


def tonic(sharps, minor):
    return (sharps * 7 + (9 if minor else 0)) % 12


def name(root, minor):
    return NAMES[root] + (" minor" if minor else " major")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "dev", "src", "cli", "kantiro-cli"))
    parser.add_argument("--corpus", default=os.path.join(here, "..", "..", "shared", "corpus"))
    args = parser.parse_args()
    with open(os.path.join(args.corpus, "MANIFEST.tsv"), encoding="utf-8") as manifest:
        files = [row["file"] for row in csv.DictReader(manifest, delimiter="\t")]

    rows = []
    for file in files:
        song = os.path.join(args.corpus, file)
        opened = run(args.cli, "info", song, "--json")
        if opened.returncode != 0:
            continue
        found = json.loads(opened.stdout).get("Key")
        weights, signature = music_and_signature(args.cli, song)
        if weights is None or sum(weights) == 0:
            continue
        if file in KNOWN_FROM_SOURCE:
            expected, why = KNOWN_FROM_SOURCE[file], "source"
        elif signature is not None:
            best = max(coverage(weights, s) for s in range(-7, 8))
            if coverage(weights, signature[0]) < best:
                continue
            expected, why = (tonic(*signature), signature[1]), "signature"
        else:
            continue
        if found is None:
            verdict = "unknown"
            detected = "-"
        else:
            got = (found["Root"], found["Mode"] == "minor")
            detected = f'{found["Name"]} ({found["Confidence"]:.2f})'
            relative = (expected[0] + (9 if not expected[1] else 3)) % 12, not expected[1]
            verdict = "same" if got == expected else "relative" if got == relative else "WRONG"
        rows.append((file, why, name(*expected), detected, verdict))

    width = max(len(row[0]) for row in rows) if rows else 10
    print(f'{"song":<{width}}  {"known by":<9}  {"key":<9}  {"found":<20}  result')
    for file, why, expected, detected, verdict in rows:
        print(f"{file:<{width}}  {why:<9}  {expected:<9}  {detected:<20}  {verdict}")
    total = len(rows)
    same = sum(1 for row in rows if row[4] == "same")
    relative = sum(1 for row in rows if row[4] == "relative")
    right = same + relative
    share = 100.0 * right / total if total else 0.0
    print()
    print(f"songs with a known key: {total}")
    print(f"same key: {same}, relative key: {relative}, wrong or unknown: {total - right}")
    print(f"right: {share:.1f} % (goal: at least 90 %)")
    return 0 if total and share >= 90 else 1


if __name__ == "__main__":
    sys.exit(main())
