#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run, test, benchmark,
# fuzz and regenerate its assets. Safe to run again: packages already present are
# skipped, and apt is only asked when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain and test tools
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # style: scripts/format.sh and scripts/lint.sh
  clang-format clang-tidy
  # the phone's side: its C++ library (libc++), Android's jni.h and log library
  libc++-dev libc++abi-dev android-libnativehelper-dev android-liblog-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # rendering: EGL + GLES2 (Mesa's software renderer headless), SDL2 window
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libsdl2-dev
  # pictures, text, data
  libpng-dev libjpeg-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libtinyxml2-dev zlib1g-dev
  # audio
  libsdl2-mixer-dev
  # physics
  libbox2d-dev
  # Java bridge test
  openjdk-17-jdk-headless
  # JSON readers compared in the benchmark only
  libcjson-dev nlohmann-json3-dev rapidjson-dev libsimdjson-dev
  # asset generator and inspection
  python3 python3-cairo python3-numpy espeak-ng sox libsox-fmt-mp3 lame
  imagemagick xvfb xauth
  # locale data: the number-text tests run under a locale that writes decimal commas
  locales
  # the browser build and its test: emscripten, Debian's source packages of the C
  # libraries it builds (dpkg-dev unpacks them), headless Chromium
  emscripten dpkg-dev chromium
)

# The decimal-comma locale those tests switch to, made from the locales package's
# sources when this machine has not got it compiled yet.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "install-deps: making the de_DE.UTF-8 locale"
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "install-deps: could not make de_DE.UTF-8; the decimal-comma tests will skip" >&2
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  ensure_test_locale
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO=sudo; else
    echo "install-deps: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq || ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "install-deps: apt-get could not install: ${missing[*]}" >&2
  echo "install-deps: check the network to Debian's mirrors, or install them by hand" >&2
  exit 1
fi
ensure_test_locale
echo "install-deps: done"
