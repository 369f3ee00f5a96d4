#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (cargovane.html, .js, .wasm and the content as one
# .data file) and serves it on http://127.0.0.1:8080/. The libraries the game links (SDL2, Bullet,
# yaml-cpp, SQLite) are built with Emscripten from Debian's own source packages and kept in a cache
# outside the work tree, one folder per package version.
#   tools/web.sh            install what is missing, build, serve
#   tools/web.sh --build    install and build only (the browser test uses this)
# CV_WEB_CACHE overrides the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/cargovane-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=1
case "${1:-}" in
  --build) serve=0 ;;
  "") ;;
  *) echo "usage: tools/web.sh [--build]" >&2; exit 2 ;;
esac

cache=${CV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cargovane-web}
jobs=$(nproc)
# Raise this when a library's recipe below changes, so the cached builds are made again.
recipe=2

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else
    echo "tools/web.sh needs root for: $*" >&2
    echo "Run that yourself (or run this script as root), then try again." >&2
    exit 1
  fi
}

# --- What it needs from Debian ---------------------------------------------------------------
packages=(emscripten dpkg-dev tcl gcc make cmake python3 chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  updated=1
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# apt-get source needs a deb-src entry for the suite the machine runs.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if ! grep -rqsE "^(deb-src|Types:.*deb-src)" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding a deb-src entry for $suite (/etc/apt/sources.list.d/cargovane-web-src.sources)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" "$suite" | as_root tee /etc/apt/sources.list.d/cargovane-web-src.sources >/dev/null
  updated=0
fi
# The source package's version, as apt-get source would fetch it.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p" | head -1
}
if [ "$updated" = 0 ] && [ -z "$(source_version libsdl2)" ]; then as_root apt-get update -q >/dev/null; fi

# Debian's emscripten runs its JavaScript tools with the node on PATH, which may not look in
# Debian's own module folder (acorn and friends live there).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten's own system libraries that Debian did not build in advance are made on first use,
# in a cache of ours (Debian's is read-only).
emver=$(emcc -dumpversion)
export EM_CACHE=$cache/emcache-$emver EM_FROZEN_CACHE=0
if [ ! -d "$EM_CACHE/sysroot" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
fi

# --- The libraries, from Debian's source packages ---------------------------------------------
flags="-O2 -fwasm-exceptions"
# Unpacks the source package $1 into $2 (a fresh folder) and prints the source tree's path.
unpack() {
  rm -rf "$2" && mkdir -p "$2"
  (cd "$2" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "apt-get source $1 failed" >&2; exit 1; }
  find "$2" -mindepth 1 -maxdepth 1 -type d | head -1
}

build_libsdl2() {  # $1 source tree, $2 prefix
  emcmake cmake -S "$1" -B "$1/web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DCMAKE_C_FLAGS="$flags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$1/web" -j "$jobs" >/dev/null
  cmake --install "$1/web" >/dev/null
}
build_bullet() {
  emcmake cmake -S "$1" -B "$1/web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF >/dev/null
  cmake --build "$1/web" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$2/lib" "$2/include/bullet"
  find "$1/web" -name 'lib*.a' -exec cp {} "$2/lib/" \;
  (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$2/include/bullet/" \;)
}
build_yaml_cpp() {
  emcmake cmake -S "$1" -B "$1/web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DCMAKE_CXX_FLAGS="$flags" -DYAML_BUILD_SHARED_LIBS=OFF -DYAML_CPP_BUILD_TESTS=OFF \
    -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF >/dev/null
  cmake --build "$1/web" -j "$jobs" >/dev/null
  cmake --install "$1/web" >/dev/null
}
build_sqlite3() {
  # The one-file amalgamation is made by the native configure; emcc compiles it.
  mkdir -p "$1/web" "$2/lib" "$2/include"
  (cd "$1/web" && ../configure -q >/dev/null && make -s sqlite3.c >/dev/null)
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$1/web/sqlite3.c" -o "$1/web/sqlite3.o"
  emar rcs "$2/lib/libsqlite3.a" "$1/web/sqlite3.o"
  cp "$1/web/sqlite3.h" "$2/include/"
}

deps=()
for pkg in libsdl2 bullet yaml-cpp sqlite3; do
  version=$(source_version "$pkg")
  [ -n "$version" ] || { echo "no source package $pkg (is the deb-src entry there?)" >&2; exit 1; }
  prefix=$cache/$pkg-$version-em$emver-r$recipe
  if [ ! -f "$prefix/.done" ]; then
    echo "Building $pkg $version for the browser (once; kept in $cache)"
    start=$SECONDS
    tree=$(unpack "$pkg" "$cache/src-$pkg")
    rm -rf "$prefix"
    "build_${pkg//-/_}" "$tree" "$prefix"
    rm -rf "$cache/src-$pkg"
    touch "$prefix/.done"
    echo "  $pkg built in $((SECONDS - start)) s"
  fi
  deps+=("$prefix")
done

# Header-only libraries come from the machine's own packages, each in a folder of its own so
# that no other host header reaches the browser build.
headers=$cache/headers
mkdir -p "$headers"
for dir in glm stb CLI; do ln -sfn "/usr/include/$dir" "$headers/$dir"; done

# --- The game --------------------------------------------------------------------------------
deplist=$(IFS=';'; echo "${deps[*]};$headers")
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCV_WEB_DEPS="$deplist" -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build "$root/build-web" -j "$jobs" --target cargovane
echo "Built: build-web/index.html ($(du -ch build-web/cargovane.{js,wasm,data} | tail -1 | cut -f1) before compression)"

[ "$serve" = 1 ] || exit 0
echo "Serving the game on http://127.0.0.1:8080/ (Ctrl-C stops)"
exec python3 "$root/web/serve.py" "$root/build-web" 8080
