#!/usr/bin/env bash
# Checks the library against what a phone builds it with, without a phone's SDK:
#  1. every non-test source compiles with clang and libc++ (the C++ library phones
#     use), compile only, with the project's warnings as errors;
#  2. the Java bridge and its JNI entry points compile against Android's own jni.h;
#  3. the log's Android branch compiles against Android's log header, links against
#     Android's log library, and never hands that library a null tag.
# Needs a configured build folder for its compile commands (default build/debug).
# Usage: scripts/check-phone-toolchain.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
jobs=$(nproc 2>/dev/null || echo 2)
android_include=/usr/include/android
android_liblog=$(ls /usr/lib/*/android/liblog.so 2>/dev/null | head -n 1 || true)
# The project's own warnings (PETCARE_WARNINGS in cmake/Modules.cmake), as errors.
warnings=(-Wall -Wextra -Wno-unused-parameter -Wshadow -Wformat=2 -Woverloaded-virtual -Werror)
scratch=$(mktemp -d /tmp/petcare-phone-check-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-phone-toolchain: no $build/compile_commands.json; configure first (cmake --preset debug)" >&2
  exit 1
fi

# 1. libc++: each library source with its own include paths and definitions.
python3 - "$build/compile_commands.json" "$PWD" "${warnings[@]}" > "$scratch/libcxx-commands" <<'PY'
import json, os, shlex, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[2]
warnings = sys.argv[3:]
for e in entries:
    rel = os.path.relpath(e["file"], root)
    if rel.startswith(("tests/", "bench/", "fuzz/", "build/", "..")):
        continue
    args = shlex.split(e["command"]) if "command" in e else list(e["arguments"])
    keep, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-o", "-c"):
            skip = a == "-o"
        elif a != e["file"]:
            keep.append(a)
    cmd = ["clang++", "-stdlib=libc++", "-fsyntax-only"] + keep + warnings + [e["file"]]
    print(shlex.join(cmd))
PY
count=$(wc -l < "$scratch/libcxx-commands")
echo "check-phone-toolchain: $count library sources with clang++ -stdlib=libc++"
if ! (cd "$build" && tr '\n' '\0' < "$scratch/libcxx-commands" | xargs -0 -P "$jobs" -n 1 sh -c 'eval "$0" 2>&1 || { echo "FAILED: $0"; exit 255; }'); then
  echo "check-phone-toolchain: a library source does not build with libc++" >&2
  exit 1
fi

# 2. The bridge against Android's jni.h, and only that one.
if [ ! -f "$android_include/nativehelper/jni.h" ]; then
  echo "check-phone-toolchain: no Android jni.h (android-libnativehelper-dev)" >&2
  exit 1
fi
for src in platform/bridge/Jni*.cpp platform/jni/*.cpp; do
  c++ -std=c++17 "${warnings[@]}" -I. -isystem "$android_include/nativehelper" \
    -fsyntax-only -MD -MF "$scratch/deps" "$src"
  if ! grep -q "$android_include/nativehelper/jni.h" "$scratch/deps"; then
    echo "check-phone-toolchain: $src did not take Android's jni.h" >&2
    exit 1
  fi
done
echo "check-phone-toolchain: bridge and JNI entry points build against Android's jni.h"

# 3. The log as it is built for Android, linked against Android's log library. The
# check program wraps __android_log_write to see each tag before passing it on.
if [ ! -f "$android_include/android/log.h" ] || [ -z "$android_liblog" ]; then
  echo "check-phone-toolchain: no Android log header or library (android-liblog-dev)" >&2
  exit 1
fi
c++ -std=c++17 "${warnings[@]}" -D__ANDROID__ -I. -isystem "$android_include" \
  engine/core/Log.cpp tests/toolchain/android_log_tags.cpp \
  -Wl,--wrap=__android_log_write "$android_liblog" -Wl,-rpath,"$(dirname "$android_liblog")" -pthread \
  -o "$scratch/android_log_tags"
"$scratch/android_log_tags"
echo "check-phone-toolchain: the Android log builds, links and never writes a null tag"
