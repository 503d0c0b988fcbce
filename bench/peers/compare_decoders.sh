#!/usr/bin/env bash
# Decode throughput of our DecodeMidiBytes beside three general MIDI libraries (PortSMF, JUCE,
# the npm package midi-file), over the files of the MIDI corpus that every one of them accepts.
# Installs the peers when they are missing (Debian packages as root, midi-file into a temporary
# folder), builds the peer harnesses in that folder and ours in build-bench, runs each decoder
# in turn and prints one table. Nothing of the peers is kept in the tree.
#
# Usage: bench/peers/compare_decoders.sh [--corpus DIR] [--min-seconds S] [--min-rounds N]
# Environment: BUILD_DIR (default: <repo>/build-bench), JOBS (default 2).
set -euo pipefail

fail() { echo "compare_decoders: $*" >&2; exit 1; }
step() { echo "== $*" >&2; }

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
peers_dir="$repo/bench/peers"
corpus="$repo/../shared/corpus"
min_seconds=2
min_rounds=20
build_dir="${BUILD_DIR:-$repo/build-bench}"
jobs="${JOBS:-2}"

while [ $# -gt 0 ]; do
    case "$1" in
        --corpus) corpus="$2"; shift 2 ;;
        --min-seconds) min_seconds="$2"; shift 2 ;;
        --min-rounds) min_rounds="$2"; shift 2 ;;
        *) echo "usage: $0 [--corpus DIR] [--min-seconds S] [--min-rounds N]" >&2; exit 2 ;;
    esac
done

shopt -s nullglob
all_files=("$corpus"/*.mid "$corpus"/*.kar)
shopt -u nullglob
[ ${#all_files[@]} -gt 0 ] || fail "no *.mid or *.kar in $corpus"

# --- peers ------------------------------------------------------------------------------------
debian_packages=(libportsmf-dev juce-modules-source zlib1g-dev pkg-config g++)
missing=()
for package in "${debian_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Node.js may come from elsewhere than Debian's packages; only ask for them when it is absent.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
    step "installing ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq || fail "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null \
        || fail "could not install ${missing[*]}"
fi
juce_modules=/usr/share/juce/modules
[ -f "$juce_modules/juce_audio_basics/juce_audio_basics.h" ] || fail "JUCE modules not found in $juce_modules"

work="$(mktemp -d "${TMPDIR:-/tmp}/compare_decoders.XXXXXX")"
trap 'rm -rf "$work"' EXIT

step "installing midi-file from npm into $work"
npm install --prefix "$work/npm" --no-audit --no-fund --no-save --silent midi-file >/dev/null \
    || fail "npm install midi-file failed"
export MIDI_FILE_MODULES="$work/npm/node_modules"

# --- harnesses --------------------------------------------------------------------------------
# Every C++ harness at -O2 without assertions, ours included (CMake's Release default is -O3).
cxx_flags=(-std=c++20 -O2 -DNDEBUG)
warnings=(-Wall -Wextra)

step "building the PortSMF harness"
# Its headers as system headers: their own warnings are not ours to fix.
read -ra portsmf_cflags <<<"$(pkg-config --cflags portSMF | sed 's/-I/-isystem /g')"
read -ra portsmf_libs <<<"$(pkg-config --libs portSMF)"
g++ "${cxx_flags[@]}" "${warnings[@]}" "${portsmf_cflags[@]}" "$peers_dir/portsmf_harness.cpp" "${portsmf_libs[@]}" \
    -o "$work/portsmf_harness" || fail "PortSMF harness did not build"

step "building the JUCE harness (juce_core, juce_audio_basics)"
# Headless, no project file: the settings a JUCE project header would otherwise provide.
juce_defines=(-DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 -DJUCE_STANDALONE_APPLICATION=1
              -DJUCE_MODULE_AVAILABLE_juce_core=1 -DJUCE_MODULE_AVAILABLE_juce_audio_basics=1
              -DJUCE_USE_CURL=0 -DJUCE_WEB_BROWSER=0 -DJUCE_DISPLAY_SPLASH_SCREEN=0)
juce_compile=(g++ "${cxx_flags[@]}" "${juce_defines[@]}" -isystem "$juce_modules")
"${juce_compile[@]}" -c "$juce_modules/juce_core/juce_core.cpp" -o "$work/juce_core.o" &
core_job=$!
"${juce_compile[@]}" -c "$juce_modules/juce_audio_basics/juce_audio_basics.cpp" -o "$work/juce_audio_basics.o" \
    || fail "juce_audio_basics did not build"
wait "$core_job" || fail "juce_core did not build"
"${juce_compile[@]}" "${warnings[@]}" -c "$peers_dir/juce_harness.cpp" -o "$work/juce_harness.o" \
    || fail "JUCE harness did not build"
g++ "$work/juce_harness.o" "$work/juce_core.o" "$work/juce_audio_basics.o" -o "$work/juce_harness" \
    -lpthread -ldl -lrt -lz || fail "JUCE harness did not link"

step "building ours (decode_throughput) in $build_dir"
cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKANTIRO_BUILD_BENCH=ON \
    -DKANTIRO_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null || fail "cmake configure failed"
cmake --build "$build_dir" -j "$jobs" --target decode_throughput >/dev/null || fail "decode_throughput did not build"

decoder_names=("kantiro DecodeMidiBytes (reused TSong)" "kantiro DecodeMidiBytes (new TSong per file)"
               "PortSMF Alg_seq" "JUCE MidiFile::readFrom" "midi-file parseMidi (Node.js)")
# Runs decoder number $1 of decoder_names with the common harness arguments (--check / --bench).
run_decoder() {
    local index="$1"
    shift
    case "$index" in
        0) "$build_dir/bench/decode_throughput" "$@" ;;
        1) "$build_dir/bench/decode_throughput" --new-song-per-file "$@" ;;
        2) "$work/portsmf_harness" "$@" ;;
        3) "$work/juce_harness" "$@" ;;
        4) node "$peers_dir/midifile_harness.mjs" "$@" ;;
    esac
}
# timeout runs a new shell, which needs the function and what it reads.
export -f run_decoder
export build_dir work peers_dir

# --- which files every decoder accepts ----------------------------------------------------------
step "checking ${#all_files[@]} files with every decoder"
declare -A rejected_by_someone=()
for index in "${!decoder_names[@]}"; do
    skipped=()
    for file in "${all_files[@]}"; do
        # A crash or a hang counts as a rejection too; the timed rounds must not meet either.
        status=0
        timeout 30 bash -c 'run_decoder "$@"' run_decoder "$index" --check "$file" >/dev/null 2>&1 || status=$?
        if [ "$status" -ne 0 ]; then
            note=""
            [ "$status" -eq 1 ] || note=" (crashed or hung, exit $status)"
            skipped+=("$(basename "$file")$note")
            rejected_by_someone["$file"]=1
        fi
    done
    echo "${decoder_names[$index]} skips ${#skipped[@]}:" >&2
    [ ${#skipped[@]} -eq 0 ] || printf '    %s\n' "${skipped[@]}" >&2
done
common_files=()
for file in "${all_files[@]}"; do
    [ -n "${rejected_by_someone[$file]:-}" ] || common_files+=("$file")
done
[ ${#common_files[@]} -gt 0 ] || fail "no file is accepted by every decoder"

# --- timed rounds, one decoder after the other ---------------------------------------------------
results=()
for index in "${!decoder_names[@]}"; do
    step "timing ${decoder_names[$index]}"
    output="$(run_decoder "$index" --bench "$min_seconds" "$min_rounds" "${common_files[@]}")" \
        || fail "${decoder_names[$index]} failed during the timed rounds"
    line="$(grep '^result ' <<<"$output")" || fail "${decoder_names[$index]} printed no result"
    results+=("${decoder_names[$index]}|${line#result }")
done

# --- table --------------------------------------------------------------------------------------
echo
echo "Decode throughput over ${#common_files[@]} of ${#all_files[@]} corpus files (those every decoder accepts)," \
     "at least ${min_seconds} s and ${min_rounds} rounds each, after one warm-up round."
echo "Peers: libportsmf-dev $(dpkg-query -W -f='${Version}' libportsmf-dev)," \
     "juce-modules-source $(dpkg-query -W -f='${Version}' juce-modules-source)," \
     "midi-file $(node -p "require('$MIDI_FILE_MODULES/midi-file/package.json').version") on Node.js $(node --version)."
printf '%s\n' "${results[@]}" | awk -F'|' -v goal=1.5 '
    {
        split($2, field, " ")  # files bytes rounds seconds checksum
        name[NR] = $1; files[NR] = field[1]; bytes[NR] = field[2]; rounds[NR] = field[3]; seconds[NR] = field[4]
        rate[NR] = files[NR] * rounds[NR] / seconds[NR]
        mbps[NR] = bytes[NR] * rounds[NR] / seconds[NR] / 1e6
        if (name[NR] !~ /^kantiro/ && rate[NR] > best) { best = rate[NR]; bestName = name[NR] }
    }
    END {
        printf "\n%-45s %6s %9s %7s %8s %12s %9s %13s\n", "decoder", "files", "MB/round", "rounds", "seconds",
               "files/s", "MB/s", "x best peer"
        for (i = 1; i <= NR; ++i)
            printf "%-45s %6d %9.3f %7d %8.3f %12.0f %9.2f %13.2f\n", name[i], files[i], bytes[i] / 1e6, rounds[i],
                   seconds[i], rate[i], mbps[i], rate[i] / best
        printf "\nFastest peer: %s. Goal: ours at least %.1f times its files/s.\n", bestName, goal
        for (i = 1; i <= NR; ++i)
            if (name[i] ~ /^kantiro/)
                printf "  %s: %.2f times, goal %s\n", name[i], rate[i] / best, (rate[i] >= goal * best ? "met" : "MISSED")
    }'
