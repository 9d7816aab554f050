#!/usr/bin/env bash
# Installs what the project needs, checks the sources against the phone's C++ library
# and Android's headers and their layout against .clang-format, builds everything and
# runs every test, then the browser test.
# Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset debug >/dev/null
bash scripts/check-phone-toolchain.sh build/debug
# The layout of the sources, as .clang-format has it (about 20 CPU-seconds).
bash scripts/format.sh --check
cmake --build --preset debug -j "$jobs"
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless
ctest --preset debug -j "$jobs" "$@"
# The game in a web page, played in headless Chromium (skipped, saying why, where
# the browser build cannot be made on this machine).
bash scripts/web-test.sh
if [ -x scripts/fuzz-smoke.sh ]; then bash scripts/fuzz-smoke.sh; fi
