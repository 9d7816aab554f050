#!/usr/bin/env bash
# Monkey soak: seeded random play over every page the touches reach (taps, drags,
# long presses, back and menu keys, trips to the background and back), by default
# 100,000 touches from the home page. Prints the monkey's progress every 1000
# touches and its summary (touches, pages reached, resident memory and live node
# and texture counts at the start and the end), the run report and every warning.
# Fails on a crash, on the time limit, or on a run that did not finish.
# Usage: scripts/soak/monkey.sh [TOUCHES [SEED]]
#   SOAK_SIZE=540x960  SOAK_TIME_LIMIT=4h  SOAK_OUT=folder  PETCARE_HEADLESS=runner
set -euo pipefail
source "$(dirname "$0")/common.sh"
touches=${1:-100000}
seed=${2:-1}
printf 'wait 4\nmonkey %s %s\n' "$touches" "$seed" >"$out/monkey.txt"
echo "soak: $touches touches, seed $seed, $size, limit $limit, runner $runner"
rc=0
soak_run "$out/monkey.txt" || rc=$?
grep '^monkey:' "$out/stdout.txt" || true
soak_summary "$rc"
exit "$rc"
