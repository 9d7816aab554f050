# Shared by the soak scripts: the runner, the environment of a headless run, a
# time limit, and the lines a run's log and report are summed up by.
# Never builds (the runner must exist), never touches saved data (the runner
# works in a scratch folder of its own).
soak_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runner=${PETCARE_HEADLESS:-$soak_root/build/debug/host/headless/petcare-headless}
size=${SOAK_SIZE:-540x960}
limit=${SOAK_TIME_LIMIT:-4h}      # a run that takes longer is stopped and fails
out=${SOAK_OUT:-$(mktemp -d /tmp/petcare-soak-XXXXXX)}
export SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless PETCARE_ASSETS=${PETCARE_ASSETS:-$soak_root/assets}

if [ ! -x "$runner" ]; then
  echo "soak: no runner at $runner (build it: cmake --build --preset debug -j 3 --target petcare-headless)" >&2
  exit 1
fi

# Runs the runner on a script under the time limit; the exit code of the run
# (124: stopped at the limit; above 128: killed by a signal, a crash).
soak_run() {
  local script=$1
  set +e
  timeout --signal=TERM --kill-after=30s "$limit" "$runner" --size "$size" --script "$script" --stats "$out/report.txt" \
    >"$out/stdout.txt" 2>"$out/stderr.txt"
  local rc=$?
  set -e
  return $rc
}

# The report's figures and every distinct warning or error line, counted.
soak_summary() {
  local rc=$1
  echo "soak: exit code $rc$( [ "$rc" -ge 128 ] && echo ' (a crash)')$( [ "$rc" -eq 124 ] && echo ' (time limit)')"
  [ -f "$out/report.txt" ] && sed 's/^/soak: report: /' "$out/report.txt"
  echo "soak: warning and error lines (count, line):"
  grep -E '^[WE]/' "$out/stderr.txt" | sort | uniq -c | sort -rn | sed 's/^/soak:   /' || echo "soak:   none"
  echo "soak: full logs in $out"
}
