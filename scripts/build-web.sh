#!/usr/bin/env bash
# Builds the game for the browser: the C libraries from Debian's source packages
# into a prefix kept outside the clone (scripts/web/deps.sh; once per machine and
# recipe), then the game (release) with emscripten, into one folder with the page,
# the wasm, the preloaded assets and the page's font:
#   build/web/site/{index.html, petcare-web.js, petcare-web.wasm, petcare-web.data, petcare-web.worker.js}
# Usage: scripts/build-web.sh
# Exit codes: 0 built; 1 the game did not build; 3 the dependencies could not be
# had on this machine (no emscripten, no Debian source packages), said on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
if ! command -v emcc >/dev/null; then
  echo "build-web: emcc not found (Debian's emscripten; scripts/install-deps.sh installs it)" >&2
  exit 3
fi
if ! prefix=$(bash scripts/web/deps.sh | tail -1) || [ ! -f "$prefix/.complete" ]; then
  echo "build-web: the browser build's libraries could not be built (see above)" >&2
  exit 3
fi
source scripts/web/env.sh
web_ensure_emcache
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
out=build/web
# A new prefix (a changed recipe) needs a fresh configure: the cache holds its paths.
if [ "$(cat "$out/.prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$out"
  mkdir -p "$out"
  echo "$prefix" > "$out/.prefix"
fi
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPETCARE_BUILD_TESTS=OFF -DPETCARE_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread >/dev/null || exit 1
cmake --build "$out" --target petcare-web -j "${WEB_JOBS:-6}" || exit 1
site=$out/site
rm -rf "$site" && mkdir -p "$site"
cp host/web/page/index.html "$site/"
for f in petcare-web.js petcare-web.wasm petcare-web.data petcare-web.worker.js; do
  cp "$out/host/web/$f" "$site/"
done
echo "build-web: $site ($(du -sh "$site" | cut -f1))"
