#!/usr/bin/env bash
# Lays out the project's C++ sources (every tracked .h and .cpp) by .clang-format.
# Usage: scripts/format.sh           rewrites the files in place
#        scripts/format.sh --check   changes nothing; lists the files that differ
#                                    and fails when there are any
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-apply}
case "$mode" in
  apply | --check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "format: no clang-format (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$mode" = apply ]; then
  git ls-files -z '*.h' '*.cpp' | xargs -0 -P "$jobs" -n 40 clang-format -i --style=file
  echo "format: done"
  exit 0
fi

differ=$(git ls-files -z '*.h' '*.cpp' |
  xargs -0 -P "$jobs" -n 1 sh -c 'clang-format --style=file "$0" | cmp -s - "$0" || echo "$0"' | sort)
if [ -n "$differ" ]; then
  echo "$differ"
  echo "format: $(echo "$differ" | wc -l) files differ from .clang-format (scripts/format.sh rewrites them)" >&2
  exit 1
fi
echo "format: every file matches .clang-format"
