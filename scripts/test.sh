#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, scenario and end-to-end tests, in
# a normal build and again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
# Tests never need a sound card: SDL falls back to its dummy driver.
export SDL_AUDIODRIVER=dummy

run_suite() {
  local preset=$1
  echo "== build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test ($preset)"
  ctest --preset "$preset" -j "$jobs"
}

run_suite default

# The browser build and its tests in headless Chromium; the libraries it
# needs are built once per machine (scripts/web.sh keeps them in a cache).
echo "== browser build"
scripts/web.sh
echo "== browser tests"
/usr/bin/python3 tests/web/browser_test.py build-web/site build-web/artifacts
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize
