#!/usr/bin/env bash
# Draws the strip of the game's pages that opens the README: the headless runner
# plays from the home page through the pet choice (the cat), the care room, the spa
# and the dress-up page to the show stage, with a screenshot on each, and ImageMagick
# puts them side by side, small (no advert stand-ins: the pages alone). Run it again
# after a change to how the pages look.
# Usage: scripts/readme-strip.sh [OUTPUT]   (default docs/pages-strip.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/pages-strip.png}
bash scripts/install-deps.sh
jobs=${PETCARE_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target petcare-headless
shots=$(mktemp -d /tmp/petcare-strip-XXXXXX)
trap 'rm -rf "$shots"' EXIT

cat >"$shots/strip.txt" <<SCRIPT
wait-page 101 5
wait 1
screenshot $shots/1-home.png
tap-node start
wait-page 102 3
wait 1.5
screenshot $shots/2-pet-choice.png
tap-node pet_2
wait 1
tap-node but_1
wait-page 103 5
wait 1.2
tap-node P001_Story/btnClose
wait 1.5
screenshot $shots/3-care-room.png
SCRIPT
# Then on with each page menu's "next".
for page in "104 4-spa" "105 5-dress-up" "106 6-show"; do
  set -- $page
  printf 'tap-node menu:next\nwait-page %s 5\nwait 2\nscreenshot %s/%s.png\n' "$1" "$shots" "$2" >>"$shots/strip.txt"
done

EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy PETCARE_ASSETS="$PWD/assets" \
  build/release/host/headless/petcare-headless --log warn --no-adverts --size 360x640 --script "$shots/strip.txt"
mkdir -p "$(dirname "$out")"
convert "$shots"/[1-6]-*.png -resize 200x +append -colors 200 -strip "$out"
echo "readme-strip: wrote $out ($(du -k "$out" | cut -f1) KB)"
