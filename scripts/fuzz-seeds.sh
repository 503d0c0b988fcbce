#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 and runs each once over its seed inputs (the MIDI
# corpus, the lyrics fixtures, a DKE, a ChordPro and an LRC file), so a crash, leak or undefined
# behaviour on a known input shows up in every test run. Longer fuzzing: see README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
shared=../shared
CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DKANTIRO_BUILD_FUZZ=ON -DKANTIRO_BUILD_TESTS=OFF -DKANTIRO_BUILD_GUI=OFF >/dev/null
targets=(fuzz_decoder fuzz_song_words fuzz_dke_reader fuzz_chordpro_reader fuzz_lrc_reader fuzz_lrc_sidecar fuzz_http_request
         fuzz_audio_file fuzz_audio_song)
for reader in txt rtf doc docx odt; do targets+=("fuzz_${reader}_reader"); done
cmake --build build/fuzz --target "${targets[@]}"

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds/midi" "$seeds/words" "$seeds/lyrics" "$seeds/dke" "$seeds/chordpro" "$seeds/lrc" "$seeds/http" "$seeds/audio" \
  "$seeds/sidecar" "$seeds/song"
cp data/songs/*.mid "$seeds/midi/"
[[ -d $shared/corpus ]] && cp "$shared"/corpus/*.mid "$shared"/corpus/*.kar "$seeds/midi/" 2>/dev/null || true
[[ -d $shared/fixtures/lyrics ]] && cp "$shared"/fixtures/lyrics/* "$seeds/lyrics/"
# Syllables for the word and line steps: German bare syllables, stacked verses (first byte odd),
# English with punctuation, a line beyond 45 characters, an unknown script.
printf '\x00Stil\nle\nNacht!\nhei\nli\nge\nNacht,\nal\nles\nschl\xc3\xa4ft;\nein\nsam\nwacht' > "$seeds/words/de"
printf '\x01A\nma\nzing\ngrace,\nhow\nsweet\nthe\nsound\nthat\nsaved\na\nwretch' > "$seeds/words/en-stacked"
printf '\x00Au \nclair \nde \nla \nlune, \nmon \nami \nPierrot, \npr\xc3\xaate-moi \nta \nplume \npour \n\xc3\xa9crire \nun \nmot' > "$seeds/words/fr-long"
printf '\x00\xe3\x81\x95\n\xe3\x81\x8f\n\xe3\x82\x89\n\xe3\x81\x95\n\xe3\x81\x8f\n\xe3\x82\x89\n!!!\n...' > "$seeds/words/unknown-script"
printf '00:01:000 Hal-\r\n00:01:250 lo \r\n00:02:000 ***_NL_***\r\n99:00:000 Ende\r\n' > "$seeds/dke/lied.dke"
printf '[ti:Lied]\n[00:00.50]Alle meine Entchen\n[00:02.00][00:09.00]<00:02.00>schwim<00:02.40>men\n[00:04.25]   G    D7\n[99:59.99]\n' > "$seeds/lrc/lied.lrc"
# Requests to the band view: the page, the live stream, a remote command, a folded header.
printf 'GET /?key=00112233445566778899aabbccddeeff HTTP/1.1\r\nHost: band\r\n\r\n' > "$seeds/http/page"
printf 'GET /events?key=0011&key=22 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n' > "$seeds/http/events"
printf 'POST /command?key=00 HTTP/1.1\r\nHost: b\r\nContent-Length: 4\r\n\r\nplayGET / HTTP/1.1\r\n' > "$seeds/http/command"
printf 'GET / HTTP/1.1\r\nHost: b\r\n folded\r\nTransfer-Encoding: chunked\r\n\r\n' > "$seeds/http/folded"
# Audio songs: a short tone in each format and shape, one cut off.
for format in wav flac ogg mp3; do
  sox -n -r 8000 -c 1 "$seeds/audio/tone.$format" synth 0.3 sine 440
done
sox -n -r 8000 -c 2 -b 8 "$seeds/audio/stereo8.wav" synth 0.2 sine 330
sox -n -r 8000 -c 6 "$seeds/audio/six.wav" synth 0.1 sine 220
head -c 300 "$seeds/audio/tone.mp3" > "$seeds/audio/cut.mp3"
# Sidecars of audio songs: tags kept, our own key and tempo, an offset, word stamps, junk, a
# broken stamp, stamps out of order and past the end.
printf '[ti:Lied]\r\n[offset:+120]\r\n[kantiro-key:-2]\r\n[kantiro-tempo:95]\r\nMuell\r\n[00:0x.00]kaputt\r\n[00:02.00]<00:02.00>Al<00:02.40>le\r\n[00:01.00][00:09.00]G    D\r\n[99:59.99]<99:59.99>Ende<00:00.01>\r\n' > "$seeds/sidecar/lied.lrc"
# Audio songs through the door: a suffix byte, the sidecar's length, the sidecar, the music.
sidecar_seed() {  # suffix-index sidecar-file audio-file out
  local n; n=$(wc -c < "$2")
  { printf "\\x$(printf %02x "$1")\\x$(printf %02x $((n >> 8)))\\x$(printf %02x $((n & 255)))"; cat "$2" "$3"; } > "$4"
}
sidecar_seed 0 "$seeds/sidecar/lied.lrc" "$seeds/audio/tone.wav" "$seeds/song/wav"
sidecar_seed 1 "$seeds/sidecar/lied.lrc" "$seeds/audio/tone.flac" "$seeds/song/flac"
sidecar_seed 2 "$seeds/lrc/lied.lrc" "$seeds/audio/tone.ogg" "$seeds/song/ogg"
sidecar_seed 4 "$seeds/sidecar/lied.lrc" "$seeds/audio/cut.mp3" "$seeds/song/cut-mp3"
printf '{title: Entchen}\n# Notiz\n{soc}\n[G]Alle [D7]meine [G]Ent[D7]chen\n[C] [G]\n{c: Ende}\n{eoc}\n' > "$seeds/chordpro/lied.cho"

export ASAN_OPTIONS=fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/fuzz/libgsf_leaks.supp
# What a target finds (crash, leak, slow or timeout inputs) goes into an ignored folder, never
# into the work tree.
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
run() {  # target seed-folder
  echo "== $1"
  "build/fuzz/fuzz/$1" -runs=0 -artifact_prefix="$artifacts/$1-" "$2" 2>&1 | tail -n 2
}
run fuzz_decoder "$seeds/midi"
run fuzz_song_words "$seeds/words"
run fuzz_dke_reader "$seeds/dke"
run fuzz_chordpro_reader "$seeds/chordpro"
run fuzz_lrc_reader "$seeds/lrc"
run fuzz_lrc_sidecar "$seeds/sidecar"
run fuzz_http_request "$seeds/http"
LSAN_OPTIONS=suppressions=$PWD/fuzz/libsndfile_leaks.supp run fuzz_audio_file "$seeds/audio"
LSAN_OPTIONS=suppressions=$PWD/fuzz/libsndfile_leaks.supp run fuzz_audio_song "$seeds/song"
for reader in txt rtf doc docx odt; do
  run "fuzz_${reader}_reader" "$seeds/lyrics"
done
echo "fuzz seeds: all targets ran clean"
