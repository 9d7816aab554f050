#!/usr/bin/env bash
# Cross-builds the library and its tests for ARM and runs them under qemu-user, as a
# phone's processor would: arm64 (today's phones) or armhf (32-bit, as older phones'
# armeabi-v7a). Not part of CI: it takes too long for it.
#
# Installs what it needs (the cross compilers, the target's libraries through Debian's
# multiarch, qemu-user), builds into build/<arch>, then runs every engine, toolkit,
# platform and host test binary once (all its tests in one process), and a named
# sample of the page tests and goldens. Tests that cannot work under an emulator are
# skipped by name below, each with its reason. Prints what ran, what was skipped and
# how long it took; exits non-zero when a test failed.
# Usage: scripts/test-arm.sh [arm64|armhf]   (default arm64; PETCARE_JOBS=N to change -j,
#        PETCARE_ARM_TIMEOUT=S for the limit on one process, 3600 s by default)
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-arm64}
# Mesa draws with llvmpipe, whose generated code the emulator runs too; on armhf
# that code draws render targets and glyph textures wrongly under qemu-arm (the same
# tests pass with softpipe, and on arm64), so armhf draws with softpipe.
case "$arch" in
  arm64) emulator=qemu-aarch64 gallium=llvmpipe ;;
  armhf) emulator=qemu-arm gallium=softpipe ;;
  *) echo "usage: scripts/test-arm.sh [arm64|armhf]" >&2; exit 2 ;;
esac
jobs=${PETCARE_JOBS:-6}
build=build/$arch
started=$(date +%s)

# --- what it needs -------------------------------------------------------------
target_libs=(
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev libjpeg-dev libfreetype-dev libfontconfig-dev libtinyxml2-dev zlib1g-dev
  libbox2d-dev libgtest-dev libgmock-dev
)
# SDL2_mixer's :arm64 dependencies cannot be resolved without these named.
if [ "$arch" = arm64 ]; then target_libs+=(libjack-dev libjack0); fi
packages=(crossbuild-essential-"$arch" qemu-user nlohmann-json3-dev)
for p in "${target_libs[@]}"; do packages+=("$p:$arch"); done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "test-arm: not root; install these by hand: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then dpkg --add-architecture "$arch"; fi
  apt-get update -qq
  # The target's libraries pull the host's copies of them to the same version; that
  # is fine, but never let apt remove a package to get there.
  if apt-get install -s --no-install-recommends "${missing[@]}" | grep -q '^Remv'; then
    echo "test-arm: installing ${missing[*]} would remove packages:" >&2
    apt-get install -s --no-install-recommends "${missing[@]}" | grep '^Remv' >&2
    exit 1
  fi
  echo "test-arm: installing ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- build ----------------------------------------------------------------------
# Tests are listed when they are run, not at build time, and built optimised (asserts
# kept) so the emulator gets through them sooner.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O2 -DCMAKE_C_FLAGS_DEBUG=-O2 \
  -DPETCARE_BUILD_BENCH=OFF -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# --- run --------------------------------------------------------------------------
# Skipped under emulation, by binary and GoogleTest filter, with the reason.
# A pattern of * leaves the binary out.
skips=(
  "tests/platform/jni/test_platform_jni|*|the bridge test starts this machine's JVM, which cannot load an $arch library"
  "tests/platform/bridge/test_platform_bridge|DesktopJavaSideTest.OpeningSpawnsTheOpenerWithoutAShell|qemu-user starts a spawned program after the fork, so a missing opener is the child's exit 127 rather than posix_spawnp's error"
  "tests/host/test_headless_runner|HeadlessRunnerTest.MonkeyIsSeededAndLeavesNoWarnings|two runs of 120 random touches through the pages take 24 minutes under qemu-aarch64 (seconds natively)"
  "tests/engine/scene/test_engine_scene|DirectorTest.LeavingSceneGivesItsFreedMemoryBackToTheSystem|under $emulator the resident size stays put after the heap trim, though a plain C program's malloc_trim does give memory back there; not traced yet"
)
# The page tests and goldens run as this sample only (all of them would take hours
# under the emulator): the home page's own tests, and the golden tour's launch
# (splash, home, pet choice) at the phone shape.
samples=(
  "tests/pages/home/test_pages_home|WelcomeTest.*"
  "tests/goldens/test_golden_tour|Shapes/LaunchTour.*/phone"
)

# The few binaries that take far longer than the rest under the emulator run as
# several processes (GoogleTest's shards), each a part of their tests, so that the
# run is not as long as its slowest binary. Every test still runs exactly once.
shards=(
  "tests/host/test_headless_runner|10"
  "tests/toolkit/widgets/test_toolkit_widgets|3"
  "tests/goldens/test_golden_tour|3"
)
shards_of() {
  for s in "${shards[@]}"; do
    IFS='|' read -r sbin count <<<"$s"
    if [ "$sbin" = "$1" ]; then echo "$count"; return; fi
  done
  echo 1
}

results="$build/arm-results"
rm -rf "$results"
mkdir -p "$results"
runs=()
left_out() {
  for s in "${skips[@]}"; do
    IFS='|' read -r sbin spattern _ <<<"$s"
    if [ "$sbin" = "$1" ] && [ "$spattern" = "*" ]; then return 0; fi
  done
  return 1
}
for bin in $(cd "$build" && find tests/engine tests/toolkit tests/platform tests/host -type f -executable -name 'test_*' | sort); do
  if ! left_out "$bin"; then runs+=("$bin|*"); fi
done
runs+=("${samples[@]}")

filter_for() {  # the run's own filter less the skipped tests of its binary
  local bin=$1 positive=$2 negative=""
  for s in "${skips[@]}"; do
    IFS='|' read -r sbin spattern _ <<<"$s"
    if [ "$sbin" = "$bin" ]; then negative+="${negative:+:}$spattern"; fi
  done
  echo "${positive}${negative:+-$negative}"
}

run_one() {  # binary filter shard count: runs it in its own folder, output to the results folder
  local bin=$1 filter=$2 shard=$3 count=$4 name started=$SECONDS
  name=$(echo "$bin-$shard" | tr '/' '_')  # a binary is queued once, perhaps in shards
  (cd "$build/$(dirname "$bin")" &&
    GALLIUM_DRIVER=$gallium SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1 ENG_LOG_LEVEL=warn \
      GTEST_SHARD_INDEX=$shard GTEST_TOTAL_SHARDS=$count \
      timeout "$limit" "$emulator" "./$(basename "$bin")" --gtest_filter="$filter" >"$OLDPWD/$results/$name.log" 2>&1)
  echo $? >"$results/$name.rc"
  echo $((SECONDS - started)) >"$results/$name.secs"
  echo "$bin" >"$results/$name.bin"
}
export -f run_one
limit=${PETCARE_ARM_TIMEOUT:-3600}
export build emulator gallium results limit

queue() {  # the sharded (longest) binaries first, so that they do not start last
  local r bin positive count shard
  for pass in long short; do
    for r in "${runs[@]}"; do
      IFS='|' read -r bin positive <<<"$r"
      count=$(shards_of "$bin")
      if { [ "$pass" = long ] && [ "$count" -gt 1 ]; } || { [ "$pass" = short ] && [ "$count" -eq 1 ]; }; then
        for ((shard = 0; shard < count; shard++)); do
          printf '%s\0%s\0%s\0%s\0' "$bin" "$(filter_for "$bin" "$positive")" "$shard" "$count"
        done
      fi
    done
  done
}
queue | xargs -0 -n 4 -P "$jobs" bash -c 'run_one "$0" "$1" "$2" "$3"'
finished=$(date +%s)

# --- report -----------------------------------------------------------------------
passed=0 failed=0 skipped=0 binaries=0 bad=()
for log in "$results"/*.log; do
  base=${log%.log}
  binaries=$((binaries + 1))
  p=$(grep -Eo '^\[  PASSED  \] [0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)
  f=$(grep -Eo '^\[  FAILED  \] [0-9]+ test' "$log" | grep -Eo '[0-9]+' || echo 0)
  s=$(grep -Eo '^\[  SKIPPED \] [0-9]+ test' "$log" | grep -Eo '[0-9]+' || echo 0)
  passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
  if [ "$(cat "$base.rc")" != 0 ]; then bad+=("$(cat "$base.bin") (exit $(cat "$base.rc"), $log)"); fi
done
echo
echo "test-arm $arch: $binaries processes under $emulator, drawing with Mesa's $gallium"
echo "test-arm $arch: binaries run as several processes: ${shards[*]}"
echo "test-arm $arch: skipped under emulation:"
for s in "${skips[@]}"; do IFS='|' read -r sbin spattern reason <<<"$s"; echo "  $sbin $spattern: $reason"; done
echo "test-arm $arch: sample of the page tests and goldens: ${samples[*]}"
echo "test-arm $arch: build $((built - started)) s, tests $((finished - built)) s; the slowest binaries:"
for secs in "$results"/*.secs; do echo "$(cat "$secs") s $(basename "${secs%.secs}")"; done | sort -rn | head -n 3 | sed 's/^/  /'
for b in "${bad[@]}"; do echo "test-arm $arch: FAILED $b"; done
echo "$passed passed, $failed failed, $skipped skipped"
[ ${#bad[@]} -eq 0 ]
