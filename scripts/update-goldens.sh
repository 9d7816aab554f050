#!/usr/bin/env bash
# Rewrites every golden picture from what the game draws now, after an intended
# change to how it looks: builds the debug preset and runs every test that
# compares with goldens (label "goldens": the golden tour and the page tests) with
# PETCARE_UPDATE_GOLDENS=1, three at a time. Look at the changed pictures
# (git status, git diff --stat) before committing them.
# Usage: scripts/update-goldens.sh [extra ctest arguments, e.g. -R Shapes/ for the tour only]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug -j 3
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless PETCARE_UPDATE_GOLDENS=1
ctest --preset debug -j 3 -L goldens "$@"
git status --short -- '*.png'
