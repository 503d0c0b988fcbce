#!/usr/bin/env bash
# Installs what building and testing Kantiro 4 needs on Debian 12. Quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build ccache pkg-config g++ python3
  qt6-base-dev libzip-dev libgsf-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libhunspell-dev hunspell-de-de hunspell-en-us hunspell-fr hunspell-es
  hyphen-de hyphen-en-us hyphen-fr hyphen-es
  librtmidi-dev librtaudio-dev libfluidsynth-dev libjack-jackd2-dev libasound2-dev libzita-resampler-dev
  fluidsynth jackd2 pulseaudio pulseaudio-utils timgm6mb-soundfont
  qt6-translations-l10n fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick poppler-utils openbox
  libqrencode-dev chromium chromium-driver python3-selenium
  libsndfile1-dev librubberband-dev libaubio-dev libtag1-dev libebur128-dev
  sox libsox-fmt-mp3 espeak-ng qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  # jackd2 asks whether to enable real-time scheduling; the tests run it without.
  echo "jackd2 jackd/tweak_rt_limits boolean false" | "${sudo_cmd[@]}" debconf-set-selections
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
