#!/usr/bin/env python3
"""First timing from the melody, measured on the corpus songs whose lines carry their own timing.

For each song: its lines are exported as text, loaded again with `autotime` (which places them on
the melody without looking at the song's words) and compared with the song's own positions. A
sung line counts as placed when it lies within one beat (one quarter note) of its real position.
The first line is left out: opening a song puts it at tick 108, whatever its words say.

Beside it stands a straightforward alignment on the same melody part and the same syllable
counts: syllable after syllable on note after note from the part's first note.

    bench/autotime_corpus.py [--cli build/bench/src/cli/kantiro-cli] [--corpus ../shared/corpus]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True, text=True, timeout=120)


def melody_onsets(cli, song, track, channel):
    """The onsets of the part's notes, notes starting within 4 ticks of each other counted once."""
    dump = json.loads(run(cli, "dump", song, "--json").stdout)
    onsets = []
    for event in dump["Tracks"][track]["Events"]:
        command, velocity = event["Command"], event["Value"][1]
        if command == 0x90 + channel - 1 and velocity > 0:
            onsets.append(event["Position"])
    onsets.sort()
    merged = []
    for tick in onsets:
        if not merged or tick - merged[-1] > 4:
            merged.append(tick)
    return merged


def measure(cli, song, work):
    opened = run(cli, "info", song, "--json")
    if opened.returncode != 0:
        return None
    info = json.loads(opened.stdout)
    lines = info["LyricsArray"]
    if len(lines) < 3:
        return None
    text = os.path.join(work, "lines.txt")
    report = os.path.join(work, "report.json")
    if run(cli, "text-export", song, "-o", text).returncode != 0:
        return None
    started = time.perf_counter()
    timed = run(cli, "autotime", song, text, "--report", report)
    elapsed = time.perf_counter() - started
    if timed.returncode != 0:
        print(f"{os.path.basename(song)}: autotime failed: {timed.stderr.strip()}", file=sys.stderr)
        return None
    result = json.load(open(report, encoding="utf-8"))
    placed = result["Lines"]
    if len(placed) != len(lines):
        print(f"{os.path.basename(song)}: {len(placed)} lines loaded, {len(lines)} in the song", file=sys.stderr)
        return None
    beat = info["TimeBase"]
    onsets = []
    if result["Melody"]:
        onsets = melody_onsets(cli, song, result["Melody"]["Track"], result["Melody"]["Channel"])
    sung = [i for i, line in enumerate(placed) if line["Class"] == "sung" and i > 0]
    hits = sum(1 for i in sung if abs(placed[i]["Tick"] - lines[i]["SongPosition"]) <= beat)
    # The straightforward alignment: each line at the note of its first syllable, counted on.
    plain_hits = 0
    if onsets:
        before = 0
        for i, line in enumerate(placed):
            if line["Class"] != "sung":
                continue
            tick = onsets[min(before, len(onsets) - 1)]
            before += line["Syllables"]
            if i > 0 and abs(tick - lines[i]["SongPosition"]) <= beat:
                plain_hits += 1
    melody = result["Melody"]
    part = f'{melody["Track"]}:{melody["Channel"]}' if melody else "-"
    return {"song": os.path.basename(song), "sung": len(sung), "hits": hits, "plain": plain_hits,
            "part": part, "method": result["Method"], "seconds": elapsed}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(root, "build/bench/src/cli/kantiro-cli"))
    parser.add_argument("--corpus", default=os.path.join(root, "..", "shared", "corpus"))
    args = parser.parse_args()
    songs = sorted(os.path.join(args.corpus, f) for f in os.listdir(args.corpus) if f.lower().endswith((".mid", ".kar")))
    rows = []
    with tempfile.TemporaryDirectory() as work:
        for song in songs:
            row = measure(args.cli, song, work)
            if row and row["sung"] > 0:
                rows.append(row)
    print(f'{"song":34} {"part":>6} {"lines":>5} {"autotime":>9} {"plain":>7} {"diff":>6} {"ms":>6}')
    for r in rows:
        share, plain = 100 * r["hits"] / r["sung"], 100 * r["plain"] / r["sung"]
        print(f'{r["song"]:34} {r["part"]:>6} {r["sung"]:5} {share:8.0f}% {plain:6.0f}% {share - plain:+6.0f} {1000 * r["seconds"]:6.0f}')
    total = sum(r["sung"] for r in rows)
    if total:
        hits, plain = sum(r["hits"] for r in rows), sum(r["plain"] for r in rows)
        print(f'{"pooled":34} {"":>6} {total:5} {100 * hits / total:8.1f}% {100 * plain / total:6.1f}%')


if __name__ == "__main__":
    main()
