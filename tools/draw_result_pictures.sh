#!/usr/bin/env bash
# Draws the result and pause screen pictures into content/textures (see draw_result_pictures.cpp).
# The drawing program is built by CMake in the build folder (CV_BUILD_DIR, else build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target draw_result_pictures >/dev/null
"$build/tools/draw_result_pictures" "$root"
