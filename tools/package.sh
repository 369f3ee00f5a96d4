#!/usr/bin/env bash
# Builds the game in Release (with Debian's hardening flags, see cmake/debian_flags.cmake),
# makes its Debian package build-release/cargovane_VERSION_ARCH.deb and checks it with the
# install test (installed into temporary folders only).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build build-release
(cd build-release && cpack -G DEB)
tests/install/install_test.sh build-release
