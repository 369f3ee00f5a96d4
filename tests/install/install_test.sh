#!/usr/bin/env bash
# The game as a player gets it: installs a built tree into a temporary prefix, checks the
# installed files, plays LEVEL1 with the autopilot from another folder with the installed
# binary, validates the desktop entry and the AppStream metadata, then makes the Debian
# package, lists it, installs it into a temporary dpkg root, plays it from there and removes
# it; lintian checks the package. Nothing goes into the machine's own /usr.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
id=example.ferrowind.CargoVane
work=$(mktemp -d "${TMPDIR:-/tmp}/cv_install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Installed files, every one the game needs.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log"
installed=(bin/cargovane share/cargovane/scenes/build.yaml share/cargovane/scenes/LEVEL1.yaml
  share/cargovane/fonts/verdana.ttf share/cargovane/fonts/DejaVu-LICENSE.txt
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/cargovane.6.gz
  share/doc/cargovane/LICENSE share/doc/cargovane/copyright share/doc/cargovane/CLI11.copyright
  share/doc/cargovane/glm.copyright share/doc/cargovane/stb.copyright share/doc/cargovane/changelog.gz)
for size in 48 64 128 256 512; do installed+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for f in "${installed[@]}"; do [ -s "$prefix/$f" ] || fail "not installed: $f"; done
# A staged install (DESTDIR) puts every file below the stage and nothing elsewhere.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr/local/cargovane-stage-check >"$work/stage.log"
for f in "${installed[@]}"; do
  [ -s "$work/stage/usr/local/cargovane-stage-check/$f" ] || fail "not staged below DESTDIR: $f"
done
[ ! -e /usr/local/cargovane-stage-check ] || fail "a staged install wrote outside DESTDIR"
for size in 48 512; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size} px icon is not a $size x $size PNG"
done
! grep -qF "$source_dir" "$prefix/bin/cargovane" || fail "the installed binary names the source tree $source_dir"
zcat "$prefix/share/doc/cargovane/changelog.gz" | head -1 | grep -qF "cargovane ($version)" ||
  fail "packaging/changelog does not start with version $version"
zcat "$prefix/share/man/man6/cargovane.6.gz" | grep -qF '\-\-content' || fail "the man page lacks the options"

# The installed binary, run from elsewhere without a display: its version, then LEVEL1 driven
# by the autopilot to the level complete screen.
game=$prefix/bin/cargovane
[ "$("$game" --version | head -1)" = "cargovane $version" ] || fail "--version does not say $version"
cd "$work"
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --scene LEVEL1 --prefs :memory: --autopilot --dump \
  --log "$work/game.log" >"$work/dump.txt" || fail "the installed game did not finish LEVEL1 (see $work/game.log)"
grep -qx "scene = levelcomplete" "$work/dump.txt" || fail "the autopilot run ended on $(grep '^scene' "$work/dump.txt")"
head -1 "$work/game.log" | grep -q "^Cargo Vane $version " || fail "the log's first line does not name the version"

# Without its content the installed game says so in one line and exits with 2.
mv "$prefix/share/cargovane" "$work/moved"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/out.txt" 2>"$work/err.txt"
status=$?
set -e
mv "$work/moved" "$prefix/share/cargovane"
[ $status -eq 2 ] && [ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -q "no content folder found" "$work/err.txt" ||
  fail "without content: status $status, $(cat "$work/err.txt")"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" ||
  fail "appstreamcli: $(cat "$work/appstream.txt")"

# The Debian package: made in the scratch folder, listed, its dependencies read from its libraries.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/cargovane_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files.txt"
for f in "${installed[@]}"; do grep -qx "./usr/$f" "$work/files.txt" || fail "not in the package: /usr/$f"; done
# lintian finds nothing, warnings included, beyond the one override the package states.
lintian --fail-on warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libbullet libopenal libsqlite3 libyaml-cpp libepoxy; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done

# Installed into a dpkg root of its own (dpkg needs root for that), played, removed without a trace.
if [ "$(id -u)" -eq 0 ]; then
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
  # Started as the menu starts it: the entry's command, found on the PATH.
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$root/usr/bin:$PATH" $exec_line --headless --scene LEVEL1 --frames 30 \
    --prefs :memory: >/dev/null 2>"$work/err.txt" || fail "the packaged game does not start: $(cat "$work/err.txt")"
  dpkg --root="$root" --force-depends --purge cargovane >"$work/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$work/dpkg.log")"
  left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*")
  [ -z "$left" ] || fail "left after removal: $left"
else
  echo "install test: not root, so the package is not installed into a dpkg root"
fi
echo "install test: passed ($(wc -l <"$work/files.txt") files in $(basename "$deb"))"
