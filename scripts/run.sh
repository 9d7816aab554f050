#!/usr/bin/env bash
# Installs what the project needs, builds the game and starts it: in a window when
# there is a display, otherwise headless, writing a screenshot.
# Usage: scripts/run.sh [runner options, e.g. --size 1080x1920]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target petcare petcare-headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/host/desktop/petcare "$@"
else
  shot=${PETCARE_SCREENSHOT:-screenshot.png}
  echo "run: no display; running headless and writing $shot"
  EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy \
    build/release/host/headless/petcare-headless --frames 240 --screenshot "$shot" "$@"
fi
