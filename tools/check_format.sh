#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/ or bench/ differs from what .clang-format makes of it;
# with --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 2>/dev/null ||
                     find src tests bench -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/cargovane-format.$$; then
  grep -m 20 'error:' /tmp/cargovane-format.$$ >&2 || true
  rm -f /tmp/cargovane-format.$$
  echo "format check: these files differ from .clang-format; run tools/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/cargovane-format.$$
echo "format check: every C++ file follows .clang-format"
