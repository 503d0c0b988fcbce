#!/usr/bin/env python3
"""Songs per second of `kantiro-cli batch update` on one and on two jobs.

Builds kantiro-cli (Release, build/bench) unless --cli names one, fills a folder in /tmp with a
thousand copies of the corpus songs that open (ten subfolders of a hundred), and times update
runs, alternating the job counts; the best of the rounds counts, since other work on the machine
only ever slows a run down. Two cases:

- first update: each round starts from fresh copies, so every song is written (temporary file,
  flushed to disk, renamed) and the disk's flushing takes part;
- repeated update: the folder is updated again; every song is opened, rebuilt and encoded as
  before, but none differs from its file, so none is written: the work of the jobs alone.

    bench/batch_bench.py [--songs 1000] [--rounds 5] [--cli PATH] [--keep]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "..", "shared", "corpus")


def build_cli():
    build = os.path.join(ROOT, "build", "bench")
    if not os.path.exists(os.path.join(build, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DKANTIRO_BUILD_BENCH=ON", "-DKANTIRO_BUILD_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "kantiro-cli", "-j2"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "src", "cli", "kantiro-cli")


def songs_that_open(cli, settings):
    songs = []
    for name in sorted(os.listdir(CORPUS)):
        path = os.path.join(CORPUS, name)
        if name.lower().endswith((".mid", ".kar")) and \
                subprocess.run([cli, "info", path, "--settings", settings], capture_output=True).returncode == 0:
            songs.append(path)
    return songs


def fill_folder(folder, songs, count):
    for i in range(count):
        sub = os.path.join(folder, f"ordner{i // 100:02d}")
        os.makedirs(sub, exist_ok=True)
        shutil.copyfile(songs[i % len(songs)], os.path.join(sub, f"lied{i:04d}.mid"))


def timed_run(cli, folder, jobs, settings, count):
    started = time.perf_counter()
    # The tool speaks the desktop's language; its German result is checked below.
    german = dict(os.environ, LANG="de_DE.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
    result = subprocess.run([cli, "batch", "update", folder, "--jobs", str(jobs), "--settings", settings],
                            capture_output=True, text=True, env=german)
    elapsed = time.perf_counter() - started
    expected = f"Vorgang erfolgreich abgeschloßen!\n{count} Dateien wurden bearbeitet!\n" if count else \
        "Keine MIDI-Dateien gefunden!\n"
    if result.returncode != 0 or result.stdout != expected:
        sys.exit(f"Lauf fehlgeschlagen ({result.returncode}): {result.stdout}{result.stderr}")
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--songs", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cli")
    parser.add_argument("--keep", action="store_true", help="keep the folder in /tmp")
    args = parser.parse_args()
    if not os.path.isdir(CORPUS):
        sys.exit(f"Kein Korpus unter {CORPUS}")
    cli = args.cli or build_cli()
    work = tempfile.mkdtemp(prefix="kantiro-batch-bench-", dir="/tmp")
    try:
        settings = os.path.join(work, "leer.ini")
        open(settings, "w").close()
        songs = songs_that_open(cli, settings)
        folder = os.path.join(work, "lieder")
        fill_folder(folder, songs, args.songs)
        print(f"{args.songs} Lieder ({len(songs)} verschiedene aus dem Korpus) in {folder}")
        timed_run(cli, folder, 2, settings, args.songs)  # loads the program and the songs into the caches
        originals = os.path.join(work, "originale")
        fill_folder(originals, songs, args.songs)
        for case, fresh in (("erstes Update (jedes Lied wird geschrieben)", True),
                            ("wiederholtes Update (kein Lied ändert sich)", False)):
            best = {1: float("inf"), 2: float("inf")}
            for _ in range(args.rounds):
                for jobs in (1, 2):
                    if fresh:
                        shutil.rmtree(folder)
                        shutil.copytree(originals, folder)
                        subprocess.run(["sync"], check=True)
                    best[jobs] = min(best[jobs], timed_run(cli, folder, jobs, settings, args.songs))
            print(f"{case}:")
            for jobs in (1, 2):
                print(f"  --jobs {jobs}: {best[jobs]:.3f} s, {args.songs / best[jobs]:.0f} Lieder/s")
            print(f"  Faktor 2 Jobs / 1 Job: {best[1] / best[2]:.2f}")
        empty = os.path.join(work, "leer")
        os.mkdir(empty)
        start = min(timed_run(cli, empty, 1, settings, 0) for _ in range(args.rounds))
        print(f"Programmstart ohne Lieder: {start:.3f} s (in jeder Zeit oben enthalten)")
        print(f"Kerne: {os.cpu_count()}, Last (1/5/15 min): {' '.join(f'{v:.2f}' for v in os.getloadavg())}")
    finally:
        if not args.keep:
            shutil.rmtree(work)


if __name__ == "__main__":
    main()
