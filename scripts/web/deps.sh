#!/usr/bin/env bash
# Builds the browser build's C libraries from Debian's source packages into a prefix
# (scripts/web/env.sh names it), with emscripten, for wasm32 with threads. The prefix
# is kept outside the clone and rebuilt only when this recipe changes.
# Usage: scripts/web/deps.sh   (prints the prefix on its last line)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/env.sh"
if [ -f "$WEB_PREFIX/.complete" ]; then
  echo "$WEB_PREFIX"
  exit 0
fi
web_ensure_emcache
jobs=${WEB_JOBS:-6}
work=$WEB_ROOT/work-$$
rm -rf "$work" "$WEB_PREFIX"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$WEB_PREFIX"
# The tools' own output goes to a log beside the prefixes; a failure shows its end.
log=$WEB_ROOT/deps.log
: > "$log"
trap 'rc=$?; rm -rf "$work"; if [ $rc -ne 0 ]; then echo "web deps: failed; the end of $log:" >&2; tail -20 "$log" >&2; fi' EXIT

# A private apt source list of Debian's source packages: the machine's own lists stay
# as they are, and no root is needed to fetch sources.
. /etc/os-release
cat > "$work/apt/parts/src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq)
apt-get "${apt_opts[@]}" update >>"$log" 2>&1
cd "$work"
fetch() {  # fetch SOURCE-PACKAGE: unpacks it (Debian's patches applied) and prints its folder
  mkdir -p "src-$1"
  if ! (cd "src-$1" && apt-get "${apt_opts[@]}" source "$1" >>"$log" 2>&1); then
    echo "web deps: cannot fetch Debian's source package $1" >&2
    return 1
  fi
  find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -1
}

export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread"
cmake_dep() {  # cmake_dep SOURCE-DIR [cmake options]: configures, builds and installs it
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$src/_build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$src/_build" >>"$log" 2>&1
}
step() { echo "web deps: $1 ($(date +%T))"; }

step zlib
src=$(fetch zlib)
(cd "$src" && emconfigure ./configure --static --prefix="$WEB_PREFIX" && emmake make -j "$jobs" install) >>"$log" 2>&1

step libpng
src=$(fetch libpng1.6)
cmake_dep "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$WEB_PREFIX" -DM_LIBRARY=

step libjpeg-turbo
src=$(fetch libjpeg-turbo)
cmake_dep "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4

step freetype
src=$(fetch freetype)
cmake_dep "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$WEB_PREFIX"

step tinyxml2
src=$(fetch tinyxml2)
cmake_dep "$src" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF

step box2d
src=$(fetch box2d)
cmake_dep "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

step nlohmann-json
src=$(fetch nlohmann-json3)
cmake_dep "$src" -DJSON_BuildTests=OFF -DJSON_Install=ON

step SDL2
src=$(fetch libsdl2)
cmake_dep "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON

step SDL2_mixer
src=$(fetch libsdl2-mixer)
cmake_dep "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$WEB_PREFIX/lib/cmake/SDL2"

touch "$WEB_PREFIX/.complete"
for old in "$WEB_ROOT"/prefix-*; do
  [ "$old" = "$WEB_PREFIX" ] || rm -rf "$old"
done
step done
echo "$WEB_PREFIX"
