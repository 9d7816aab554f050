#!/usr/bin/env bash
# Contact sheets of every page, dialog and mini-game window of the golden tour at
# every screen shape it runs (3:4 tablet to 21:9 phone): builds the debug preset,
# runs the tour with PETCARE_TOUR_SHOTS set, so each stop's screenshot is kept,
# and lays them out side by side, one sheet per stop.
# Usage: scripts/shape-sheets.sh [OUT_DIR]   (default: build/debug/shape-sheets)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/debug/shape-sheets}")"
cmake --preset debug >/dev/null
cmake --build --preset debug -j 6 --target test_golden_tour
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless PETCARE_TOUR_SHOTS="$out"
# Failures (a golden that no longer matches) still leave their screenshots.
ctest --preset debug -j 6 -R '^Shapes/' >/dev/null || echo "shape-sheets: some tour tests failed; the sheets show what was drawn"
python3 tools/shapesheets/tour_sheets.py "$out"
