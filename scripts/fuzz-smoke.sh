#!/usr/bin/env bash
# Builds every libFuzzer target (clang, address and undefined-behaviour sanitizers)
# and runs each for a few seconds from its committed corpus with a fixed seed.
# Any crash, leak or sanitizer report fails the run.
# Usage: scripts/fuzz-smoke.sh [seconds per target, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-5}
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
list=build/fuzz/fuzz_targets.txt
[ -s "$list" ] || { echo "fuzz-smoke: no fuzz targets listed in $list" >&2; exit 1; }
# Only the fuzz binaries and what they link, not the whole tree.
cmake --build --preset fuzz -j "$jobs" --target $(awk '{print $1}' "$list" | xargs -n1 basename)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 ran=0
while read -r bin corpus; do
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  # New inputs go to a scratch folder so the committed corpus stays as it is.
  if EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy "$bin" -seed=1 -max_total_time="$secs" \
       -rss_limit_mb=2048 -print_final_stats=0 "$work/$name" "$corpus" >"$work/$name.log" 2>&1; then
    echo "fuzz-smoke: $name clean (${secs}s)"
  else
    echo "fuzz-smoke: $name FAILED; its output:" >&2
    tail -40 "$work/$name.log" >&2
    failed=$((failed + 1))
  fi
  ran=$((ran + 1))
done <"$list"
echo "fuzz-smoke: $((ran - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
