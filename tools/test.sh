#!/usr/bin/env bash
# Builds everything and runs every test; then the same suite again under AddressSanitizer
# and UndefinedBehaviorSanitizer; then builds the Release package and tests it installed; then
# the browser build in chromium (CV_SKIP_SANITIZE=1, CV_SKIP_PACKAGE=1 and CV_SKIP_WEB=1 leave
# those out). Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

# Each room includes exactly the rooms the root CMakeLists.txt declares for it (ctest runs it too).
python3 tools/check_includes.py
# Every C++ file follows .clang-format (tools/check_format.sh --fix formats them).
tools/check_format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${CV_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCV_SANITIZE=ON -DCV_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi

# The Release build with Debian's hardening flags, its package and the install test on it.
if [ "${CV_SKIP_PACKAGE:-0}" != 1 ]; then
  tools/package.sh
fi

if [ "${CV_SKIP_WEB:-0}" != 1 ]; then
  # The web game is built once (its libraries come from a cache after the first run), then
  # played in chromium by puppeteer-core at the version the lock file pins.
  tools/web.sh --build
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test browser.test.mjs)
fi
