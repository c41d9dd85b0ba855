#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game
# (for example: scripts/play.sh --window 720x1280).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target numbricks
exec build/numbricks "$@"
