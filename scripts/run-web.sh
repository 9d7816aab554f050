#!/usr/bin/env bash
# Builds the game for the browser (scripts/build-web.sh) and serves it on
# 127.0.0.1; open the printed address in a browser. Ctrl-C stops the server.
# Usage: scripts/run-web.sh [--port N]   (default 8631)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build-web.sh
exec python3 scripts/web/serve.py build/web/site "$@"
