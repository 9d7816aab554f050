#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every non-test source in a
# configured build's compile commands, headers of the project's own layers included,
# and fails when it finds anything. Each finding is printed once, however many
# sources include the header it sits in.
# Usage: scripts/lint.sh [build-folder]   (default build/debug; configure it first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
jobs=${LINT_JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v clang-tidy >/dev/null; then
  echo "lint: no clang-tidy (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json; configure first (cmake --preset debug)" >&2
  exit 1
fi

scratch=$(mktemp -d /tmp/petcare-lint-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

python3 - "$build/compile_commands.json" "$PWD" > "$scratch/sources" <<'PY'
import json, os, sys
root = sys.argv[2]
seen = set()
for e in json.load(open(sys.argv[1])):
    rel = os.path.relpath(e["file"], root)
    if rel.startswith(("tests/", "bench/", "fuzz/", "build/", "..")) or rel in seen:
        continue
    seen.add(rel)
    print(rel)
PY
count=$(wc -l < "$scratch/sources")
echo "lint: clang-tidy over $count sources ($jobs at a time)"

# clang-tidy exits non-zero only on compile errors; findings are read from its output.
status=0
tr '\n' '\0' < "$scratch/sources" |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet > "$scratch/out" 2> "$scratch/err" || status=$?

# A finding is its "file:line:col: warning: ... [check]" line and the lines after it
# up to the next finding; the same finding reached through several sources is kept once.
python3 - "$scratch/out" "$PWD" > "$scratch/findings" <<'PY'
import os, re, sys
root = sys.argv[2] + os.sep
head = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): ")
findings, current = {}, None
for line in open(sys.argv[1], errors="replace"):
    m = head.match(line)
    if m:
        key = line.strip()
        current = findings.setdefault(key, []) if key not in findings else None
        if current is not None:
            current.append(line.replace(root, ""))
    elif current is not None and not line.startswith(("/", "Suppressed", "Use -header-filter")):
        current.append(line)
for key in sorted(findings):
    sys.stdout.write("".join(findings[key]))
print(len(findings), file=sys.stderr)
PY
found=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$scratch/findings" || true)
cat "$scratch/findings"
if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
  cat "$scratch/err" >&2
  echo "lint: clang-tidy failed (exit $status)" >&2
  exit 1
fi
if [ "$found" -ne 0 ]; then
  echo "lint: $found findings" >&2
  exit 1
fi
echo "lint: clean"
