#!/usr/bin/env bash
# Draws the result and pause screen pictures into content/textures (see draw_result_pictures.cpp).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$(mktemp -d)/draw_result_pictures"
trap 'rm -rf "$(dirname "$tool")"' EXIT
c++ -std=c++20 -O2 -isystem /usr/include/stb "$root/tools/draw_result_pictures.cpp" -o "$tool" -lm
"$tool" "$root"
