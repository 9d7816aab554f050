#!/usr/bin/env bash
# Page-switch soak: LOOPS trips around the game (page-loop.txt: home, pet choice,
# care room, spa, dress-up, show stage, home; six switches each), by default
# 200 trips = 1,200 page switches. One trip first warms every page up (first loads fill
# caches that stay for the session); every trip prints resident memory and the
# live node and texture counts in the care room, and the first trip after the
# warm-up is compared with the last. Passes when the end is within 5% of the
# start in resident memory and the live counts are the same; prints the growth
# per page switch.
# Usage: scripts/soak/page-switches.sh [LOOPS]
#   SOAK_SIZE=540x960  SOAK_TIME_LIMIT=4h  SOAK_OUT=folder  PETCARE_HEADLESS=runner
set -euo pipefail
source "$(dirname "$0")/common.sh"
loops=${1:-200}
loop="$(dirname "$0")/page-loop.txt"
{
  cat "$loop"
  echo "repeat $loops"
  grep -v '^#' "$loop"
  echo "end"
} >"$out/pages.txt"
echo "soak: $loops trips ($((loops * 6)) page switches), $size, limit $limit, runner $runner"
rc=0
soak_run "$out/pages.txt" || rc=$?
grep ': memory:' "$out/stdout.txt" || true
soak_summary "$rc"
[ "$rc" -eq 0 ] || exit "$rc"
mapfile -t figures < <(grep ': memory:' "$out/stdout.txt" | sed -E 's/.*RSS ([0-9]+) KB.*, ([0-9]+) nodes, ([0-9]+) textures.*/\1 \2 \3/')
read -r rss0 nodes0 tex0 <<<"${figures[1]}"
read -r rss1 nodes1 tex1 <<<"${figures[${#figures[@]} - 1]}"
switches=$(( (loops - 1) * 6 ))
[ "$switches" -gt 0 ] || { echo "soak: at least 2 trips are needed to compare"; exit 2; }
echo "soak: care room RSS $rss0 KB -> $rss1 KB ($(( (rss1 - rss0) * 1000 / rss0 / 10 )).$(( ( (rss1 - rss0) * 1000 / rss0 ) % 10 ))%)," \
     "$(( (rss1 - rss0) / switches )) KB per switch; nodes $nodes0 -> $nodes1; textures $tex0 -> $tex1"
fail=0
if [ $(( (rss1 - rss0) * 100 )) -gt $(( rss0 * 5 )) ]; then echo "soak: FAIL resident memory grew more than 5%"; fail=1; fi
if [ "$nodes0" != "$nodes1" ] || [ "$tex0" != "$tex1" ]; then echo "soak: FAIL the live counts changed"; fail=1; fi
[ "$fail" -eq 0 ] && echo "soak: pass"
exit "$fail"
