#!/usr/bin/env bash
# The browser test: builds the game for the browser (scripts/build-web.sh), plays
# the tour tests/web/tour.txt in headless Chromium, once by touch and once by mouse
# (tests/web/browser_tour.py: the page must reach each screenshot with no console
# error), and compares the browser's screenshots with the goldens that the
# headless runner makes
# (test_web_tour from the debug build, which must be built first).
# When the browser build's libraries cannot be had on this machine it says so and
# skips, rather than failing for the machine's sake.
# Usage: scripts/web-test.sh
set -uo pipefail
cd "$(dirname "$0")/.."
compare=build/debug/tests/web/test_web_tour
if [ ! -x "$compare" ]; then
  echo "web-test: $compare is missing (build the debug preset first)" >&2
  exit 1
fi
bash scripts/build-web.sh
rc=$?
if [ "$rc" -eq 3 ]; then
  echo "web-test: SKIPPED: the browser build could not be made on this machine (see above)"
  exit 0
elif [ "$rc" -ne 0 ]; then
  echo "web-test: the browser build failed" >&2
  exit 1
fi
passed=0 failed=0
# Once with fingers (touch events), once with the mouse, as a player on a computer.
for input in touch mouse; do
  out=build/web/tour-$input
  if ! python3 tests/web/browser_tour.py --site build/web/site --tour tests/web/tour.txt --out "$out" --input "$input"; then
    failed=$((failed + 1))
    continue
  fi
  if PETCARE_WEB_SHOTS="$out" PETCARE_GOLDEN_OUTPUT="$out/golden-output" \
       "$compare" --gtest_filter='WebTour.BrowserMatchesTheGoldens' --gtest_brief=1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "web-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
