#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, when any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config python3 clang-format
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libopenal-dev libasound2-dev libsqlite3-dev libyaml-cpp-dev libstb-dev libcli11-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool openbox
  help2man dpkg-dev file desktop-file-utils appstream lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "These packages are missing and installing them needs root:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    echo "Run that (or run this script as root), then try again." >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -q || ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "apt-get could not install the packages (no package access?)." >&2
  echo "Install them by hand: ${missing[*]}" >&2
  exit 1
fi
