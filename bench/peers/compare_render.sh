#!/usr/bin/env bash
# CPU time of `kantiro-cli render` beside FluidSynth's own command-line renderer
# (`fluidsynth -ni -F OUT SF SONG`) on the same songs, SoundFont and rate, side by side in one
# run. Each render runs --rounds times; the smallest user+system time counts. Goal: at most
# 1.1 times FluidSynth's time over all songs.
#
# Usage: bench/peers/compare_render.sh [--soundfont SF2] [--rounds N] [SONG...]
# Environment: BUILD_DIR (default: <repo>/build/bench, configured as in README.md).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${BUILD_DIR:-$repo/build/bench}"
soundfont=/usr/share/sounds/sf2/default-GM.sf2
rounds=3
songs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --soundfont) soundfont="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        -*) echo "usage: $0 [--soundfont SF2] [--rounds N] [SONG...]" >&2; exit 2 ;;
        *) songs+=("$1"); shift ;;
    esac
done
if [ ${#songs[@]} -eq 0 ]; then
    for name in dmp_haendel_hallelujah.mid dmp_mozart_diesirae.mid dmp_lindaamiga.mid dmp_Schubert_Standchen.mid; do
        songs+=("$repo/../shared/corpus/$name")
    done
fi
command -v fluidsynth >/dev/null || { echo "compare_render: fluidsynth fehlt (apt-get install fluidsynth)" >&2; exit 1; }
cmake --build "$build_dir" --target kantiro-cli >/dev/null
cli="$build_dir/src/cli/kantiro-cli"
out_dir=$(mktemp -d)
trap 'rm -rf "$out_dir"' EXIT

cpu_seconds() {  # smallest user+system seconds of `rounds` runs of the command
    local best="" t
    for _ in $(seq "$rounds"); do
        /usr/bin/time -o "$out_dir/time" -f "%U %S" "$@" >/dev/null 2>&1
        t=$(awk '{print $1 + $2}' "$out_dir/time")
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN{exit !(a < b)}'; then best=$t; fi
    done
    echo "$best"
}

printf "%-32s %10s %10s %7s %12s %12s\n" "Lied" "kantiro s" "fluid s" "Faktor" "kantiro MB" "fluid MB"
total_k=0
total_f=0
for song in "${songs[@]}"; do
    k=$(cpu_seconds "$cli" render "$song" -o "$out_dir/k.wav" --soundfont "$soundfont" --rate 44100)
    f=$(cpu_seconds fluidsynth -ni -q -r 44100 -F "$out_dir/f.wav" "$soundfont" "$song")
    printf "%-32s %10.2f %10.2f %7.2f %12.1f %12.1f\n" "$(basename "$song")" "$k" "$f" \
        "$(awk -v a="$k" -v b="$f" 'BEGIN{print a / b}')" \
        "$(awk -v s="$(stat -c %s "$out_dir/k.wav")" 'BEGIN{print s / 1e6}')" \
        "$(awk -v s="$(stat -c %s "$out_dir/f.wav")" 'BEGIN{print s / 1e6}')"
    total_k=$(awk -v a="$total_k" -v b="$k" 'BEGIN{print a + b}')
    total_f=$(awk -v a="$total_f" -v b="$f" 'BEGIN{print a + b}')
done
printf "%-32s %10.2f %10.2f %7.2f\n" "gesamt" "$total_k" "$total_f" "$(awk -v a="$total_k" -v b="$total_f" 'BEGIN{print a / b}')"
