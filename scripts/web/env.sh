# Sourced by the web scripts: where the browser build's dependencies live and how
# Debian's emscripten (3.1.6) is made to work offline. Sets WEB_ROOT, WEB_PREFIX,
# EM_CACHE and the emscripten variables; needs emcc on PATH.
WEB_ROOT=${XDG_CACHE_HOME:-$HOME/.cache}/petcare-web
# The prefix is named by a hash of its recipe and the compiler, so a changed recipe
# builds a new one and an unchanged one is reused by every clone on the machine.
web_recipe_hash() {
  local here
  here=$(dirname "${BASH_SOURCE[0]}")
  { cat "$here/deps.sh"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16
}
WEB_PREFIX=$WEB_ROOT/prefix-$(web_recipe_hash)
# Debian's emscripten cache is read-only and frozen; the compiler still writes into its
# cache (a lock, generated headers), so it works on a copy of its own.
export EM_CACHE=$WEB_ROOT/emcache
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs
web_ensure_emcache() {
  if [ ! -f "$EM_CACHE/.copied" ]; then
    mkdir -p "$WEB_ROOT"
    rm -rf "$EM_CACHE.tmp"
    cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
    rm -rf "$EM_CACHE"
    mv "$EM_CACHE.tmp" "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
}
