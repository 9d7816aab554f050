#!/usr/bin/env bash
# The deep checks, each bounded in time and stopping by itself:
#   1. the whole test suite under the address and undefined-behaviour sanitizers
#      (the asan preset);
#   2. every fuzz target for its share of the fuzzing minutes, from its committed
#      corpus, new corpus entries kept in a folder outside the repository;
#   3. a 20,000-touch monkey run of the game under the same sanitizers;
#   4. the engine tests (and the toolkit's threaded preloader and skeleton tests)
#      and a short game under the thread sanitizer (the tsan preset), with the
#      software renderer's own threads off, since the driver is not instrumented.
# Item 1 runs first, alone; then the fuzzing runs while the monkey and, after it,
# the thread-sanitizer item run beside it on one core each.
# Prints one summary table (item, result, figures) and exits non-zero when any item
# found something (a failed test, a crash, a sanitizer report, a time limit hit).
# Not run by CI: it takes an hour or more. Use it niced on a shared machine.
#
# Usage: scripts/deep-check.sh [MINUTES]
#   MINUTES (default 60): the fuzzing time. The targets run DEEP_CHECK_FUZZ_JOBS at
#   a time, each for MINUTES x DEEP_CHECK_FUZZ_JOBS / (number of targets), so the
#   fuzzing takes about MINUTES; the builds and the sanitized suite come on top.
# Environment:
#   DEEP_CHECK_JOBS=4        build and test parallelism
#   DEEP_CHECK_FUZZ_JOBS=2   fuzz targets run at once
#   DEEP_CHECK_CORPUS=~/.cache/petcare/fuzz-corpus   where new corpus entries go
#   DEEP_CHECK_OUT=folder    logs (default: a new /tmp/petcare-deep-check-XXXXXX)
#   DEEP_CHECK_ONLY="asan fuzz monkey tsan"          the items to run
#   DEEP_CHECK_CTEST_ARGS    extra ctest arguments for item 1 (e.g. "-R Settings")
#   DEEP_CHECK_TOUCHES=20000 the monkey's touches
#   DEEP_CHECK_SIZE=360x640  the monkey's screen (software rendering under the
#                            sanitizers is fill-bound: a smaller screen plays more)
# The whole script is one block, read before any of it runs, so that editing the
# file during an hour-long run cannot change the run.
{
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
minutes=${1:-60}
jobs=${DEEP_CHECK_JOBS:-4}
fuzz_jobs=${DEEP_CHECK_FUZZ_JOBS:-2}
corpus_root=${DEEP_CHECK_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/petcare/fuzz-corpus}
out=${DEEP_CHECK_OUT:-$(mktemp -d /tmp/petcare-deep-check-XXXXXX)}
only=${DEEP_CHECK_ONLY:-asan fuzz monkey tsan}
touches=${DEEP_CHECK_TOUCHES:-20000}
size=${DEEP_CHECK_SIZE:-360x640}
mkdir -p "$out" "$corpus_root"
out=$(cd "$out" && pwd)
rows_file=$out/summary-rows.txt
: >"$rows_file"
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1
export PETCARE_ASSETS=${PETCARE_ASSETS:-$PWD/assets}

# One summary row per item; items running side by side each append their own
# lines, numbered by `order` so the table keeps one order.
row() {  # order item result figures
  printf '%s|%s|%s|%s\n' "$1" "$2" "$3" "$4" >>"$rows_file"
  printf 'deep-check: %-28s %-6s %s\n' "$2" "$3" "$4"
}
wanted() { [[ " $only " == *" $1 "* ]]; }
seconds_since() { echo $(($(date +%s) - $1)); }
# Sanitizer reports in a log: address, leak, undefined behaviour, thread.
sanitizer_reports() {
  grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$@" 2>/dev/null |
    awk -F: '{s += $NF} END {print s + 0}'
}
build() {  # preset log [targets...]
  local preset=$1 log=$2
  shift 2
  cmake --preset "$preset" >"$log" 2>&1 &&
    cmake --build --preset "$preset" -j "$jobs" ${1:+--target "$@"} >>"$log" 2>&1
}

echo "deep-check: logs in $out, new corpus entries in $corpus_root"

# 1. The suite under address and undefined-behaviour sanitizers.
if wanted asan; then
  start=$(date +%s)
  if ! build asan "$out/asan-build.log"; then
    row 1 "asan+ubsan suite" FAIL "build failed (asan-build.log)"
  else
    # shellcheck disable=SC2086
    timeout --kill-after=60s 120m ctest --preset asan -j "$jobs" --timeout 900 ${DEEP_CHECK_CTEST_ARGS:-} \
      >"$out/asan-suite.log" 2>&1
    rc=$?
    summary=$(grep -E 'tests passed, [0-9]+ tests failed' "$out/asan-suite.log" | tail -1)
    failures=$(sed -n '/The following tests FAILED/,$p' "$out/asan-suite.log" | grep -E '^\s+[0-9]+ - ' |
      sed -E 's/^\s+[0-9]+ - //; s/ \(.*//' | paste -sd, -)
    figures="${summary:-no ctest summary}, $(seconds_since "$start") s"
    [ -n "$failures" ] && figures="$figures; failed: $failures"
    [ "$rc" -eq 124 ] && figures="$figures; stopped at the time limit"
    [ "$rc" -eq 0 ] && row 1 "asan+ubsan suite" ok "$figures" || row 1 "asan+ubsan suite" FAIL "$figures"
  fi
fi

# 2. Every fuzz target for its share of the minutes.
fuzz_one() {  # binary corpus seconds
  local bin=$1 corpus=$2 secs=$3 name
  name=$(basename "$bin")
  mkdir -p "$corpus_root/$name" "$out/fuzz/$name"
  # libFuzzer stops by itself after -max_total_time; the timeout is a backstop for
  # an input that hangs past libFuzzer's own per-input limit.
  timeout --signal=INT --kill-after=60s $((secs + 300)) "$bin" -max_total_time="$secs" -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/fuzz/$name/" \
    "$corpus_root/$name" "$corpus" >"$out/fuzz/$name.log" 2>&1
  echo $? >"$out/fuzz/$name.rc"
}
fuzz_item() {
  local running=0 list count share bin corpus name log rc execs runs added cov figures artifacts
  if ! build fuzz "$out/fuzz-build.log"; then
    row 2 "fuzz (all targets)" FAIL "build failed (fuzz-build.log)"
  else
    list=build/fuzz/fuzz_targets.txt
    count=$(wc -l <"$list")
    share=$((minutes * 60 * fuzz_jobs / (count > 0 ? count : 1)))
    [ "$share" -lt 10 ] && share=10
    echo "deep-check: $count fuzz targets, ${share} s each, $fuzz_jobs at a time"
    while read -r bin corpus; do
      fuzz_one "$bin" "$corpus" "$share" &
      running=$((running + 1))
      if [ "$running" -ge "$fuzz_jobs" ]; then
        wait -n
        running=$((running - 1))
      fi
    done <"$list"
    wait
    while read -r bin corpus; do
      name=$(basename "$bin")
      log="$out/fuzz/$name.log"
      rc=$(cat "$out/fuzz/$name.rc" 2>/dev/null || echo 1)
      execs=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$')
      runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$')
      added=$(grep -oE 'stat::new_units_added: *[0-9]+' "$log" | grep -oE '[0-9]+$')
      cov=$(grep -E '#[0-9]+[[:space:]]+DONE' "$log" | grep -oE 'cov: [0-9]+' | tail -1)
      figures="${execs:-?} exec/s, ${runs:-?} runs, ${added:-?} new units, ${cov:-cov: ?}, ${share} s"
      artifacts=$(find "$out/fuzz/$name" -type f | wc -l)
      if [ "$rc" -eq 0 ] && [ "$artifacts" -eq 0 ]; then
        row 2 "fuzz $name" ok "$figures"
      else
        row 2 "fuzz $name" FAIL "$figures; exit $rc, $artifacts artifacts in $out/fuzz/$name"
      fi
    done <"$list"
  fi
}

# 3. The monkey under address and undefined-behaviour sanitizers.
monkey_item() {
  start=$(date +%s)
  if ! build asan "$out/asan-runner-build.log" petcare-headless; then
    row 3 "monkey (asan+ubsan)" FAIL "build failed (asan-runner-build.log)"
  else
    mkdir -p "$out/monkey"
    PETCARE_HEADLESS=build/asan/host/headless/petcare-headless SOAK_OUT="$out/monkey" SOAK_TIME_LIMIT=90m SOAK_SIZE="$size" \
      bash scripts/soak/monkey.sh "$touches" 1 >"$out/monkey.log" 2>&1
    rc=$?
    reports=$(sanitizer_reports "$out/monkey/stderr.txt" "$out/monkey/stdout.txt")
    pages=$(grep -E '^monkey: [0-9]+ touches \(' "$out/monkey/stdout.txt" | tail -1 | cut -c1-160)
    figures="$touches touches, exit $rc, $reports sanitizer reports, $(seconds_since "$start") s; ${pages:-no summary line}"
    [ "$rc" -eq 0 ] && [ "$reports" -eq 0 ] && row 3 "monkey (asan+ubsan)" ok "$figures" ||
      row 3 "monkey (asan+ubsan)" FAIL "$figures"
  fi
}

# 4. The thread sanitizer: the engine tests, the threaded toolkit tests, a short game.
tsan_item() {
  start=$(date +%s)
  targets="test_actions test_easing test_engine_audio test_engine_core test_engine_io test_engine_particles
    test_engine_render test_engine_scene test_engine_scene_extras test_skeleton test_skeleton_render
    test_engine_text test_engine_touch test_kz_preload test_kz_skeleton petcare-headless"
  # shellcheck disable=SC2086
  if ! build tsan "$out/tsan-build.log" $targets; then
    row 4 "tsan engine tests + game" FAIL "build failed (tsan-build.log)"
  else
    mkdir -p "$out/tsan"
    # llvmpipe's own threads are not instrumented: with none, every GL call runs on
    # the caller's thread and cannot be mistaken for a race.
    export LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1"
    bad=0 ran=0 names=""
    for target in $targets; do
      [ "$target" = petcare-headless ] && continue
      bin=$(find build/tsan/tests -type f -name "$target" -perm -u+x | head -1)
      [ -n "$bin" ] || { bad=$((bad + 1)); names="$names $target(missing)"; continue; }
      # The kill loop's kill moments are set for an uninstrumented child; under the
      # thread sanitizer its flushes take longer than the longest wait.
      filter=()
      [ "$target" = test_engine_io ] && filter=(--gtest_filter=-SettingsCrash.*)
      (cd "$(dirname "$bin")" && timeout --kill-after=30s 20m "./$target" "${filter[@]}" >"$out/tsan/$target.log" 2>&1 ||
        echo $? >"$out/tsan/$target.rc") 2>/dev/null
      ran=$((ran + 1))
      if [ -f "$out/tsan/$target.rc" ] || [ "$(sanitizer_reports "$out/tsan/$target.log")" -gt 0 ]; then
        bad=$((bad + 1)) names="$names $target"
      fi
    done
    printf 'wait 4\nmonkey 1500 7\n' >"$out/tsan/game.txt"
    timeout --kill-after=30s 30m build/tsan/host/headless/petcare-headless --size "$size" --script "$out/tsan/game.txt" \
      >"$out/tsan/game.log" 2>&1
    game_rc=$?
    reports=$(sanitizer_reports "$out"/tsan/*.log)
    figures="$ran test binaries ($bad with findings${names:+:$names}), game exit $game_rc, $reports race reports, $(seconds_since "$start") s"
    [ "$bad" -eq 0 ] && [ "$game_rc" -eq 0 ] && [ "$reports" -eq 0 ] && row 4 "tsan engine tests + game" ok "$figures" ||
      row 4 "tsan engine tests + game" FAIL "$figures"
  fi
}

# The fuzzing in the foreground; the monkey, then the thread sanitizer, beside it.
side_pid=
if wanted monkey || wanted tsan; then
  (
    if wanted monkey; then monkey_item; fi
    if wanted tsan; then tsan_item; fi
  ) &
  side_pid=$!
fi
# In a subshell of its own, so that its waits see only its own fuzzers.
if wanted fuzz; then (fuzz_item); fi
[ -n "$side_pid" ] && wait "$side_pid"

echo
printf '| %-30s | %-6s | %s\n' item result figures
printf '|%s|%s|%s\n' "--------------------------------" "--------" "---------"
sort -t'|' -s -k1,1n "$rows_file" | while IFS='|' read -r _ item result figures; do
  printf '| %-30s | %-6s | %s\n' "$item" "$result" "$figures"
done
items=$(wc -l <"$rows_file")
failed=$(cut -d'|' -f3 "$rows_file" | grep -vcx ok)
echo "deep-check: $items items, $failed with findings; logs in $out"
[ "$items" -gt 0 ] && [ "$failed" -eq 0 ]
exit $?
}
