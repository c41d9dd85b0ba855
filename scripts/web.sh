#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/.
#
#   scripts/web.sh            install what is missing, build the site
#   scripts/web.sh --serve    the same, then serve the site on 127.0.0.1
#   scripts/web.sh --libs     only make sure the library cache is built
#
# The libraries (SDL2, SDL2_ttf, SDL2_image, freetype, zlib, SQLite) are
# built for WebAssembly from Debian's source packages once per machine, into
# a cache outside the clone, and again only when one of their versions
# changes. Nothing is fetched from anywhere but Debian's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=false
libs_only=false
for arg in "$@"; do
  case $arg in
    --serve) serve=true ;;
    --libs) libs_only=true ;;
    *) echo "usage: scripts/web.sh [--serve | --libs]" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
jobs=${NUMBRICKS_WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/numbricks-web
# Debian's emcc finds its JavaScript helpers only among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The site's own build must not pick up the host's libraries.
export PKG_CONFIG_LIBDIR=/nonexistent

# ------------------------------------------------------------ packages
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The source packages come from the archive the binary packages come from.
enable_sources() {
  local list=/etc/apt/sources.list.d/numbricks-sources.sources
  if [ -f "$list" ] || grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local main=/etc/apt/sources.list.d/debian.sources
  if [ -f "$main" ]; then
    sed -n 's/^Types: deb$/Types: deb-src/;/^\(Types\|URIs\|Suites\|Components\|Signed-By\):/p;/^$/p' "$main" |
      $sudo tee "$list" >/dev/null
  else
    # The one-line form: the same lines, as deb-src.
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/numbricks-sources.list >/dev/null
    $sudo touch "$list"
  fi
  $sudo apt-get update -qq
}

# ------------------------------------------------------------ libraries
source_packages=(zlib freetype libsdl2 libsdl2-ttf libsdl2-image sqlite3)

candidate_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

# What the cache was built from: the compiler and every source version.
cache_key() {
  echo "emscripten $(dpkg-query -W -f='${Version}' emscripten)"
  echo "recipe $(sed -n '/^# ---* libraries/,/^# ---* site/p' "$root/scripts/web.sh" | sha256sum | cut -c1-16)"
  local p
  for p in "${source_packages[@]}"; do echo "$p $(candidate_version "$p")"; done
}

fetch_source() {
  local package=$1 dir=$2
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq --only-source "$package" >/dev/null 2>&1) ||
    { echo "cannot fetch the source package $package" >&2; exit 1; }
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# A cross build sees only the cache's own prefix.
emcmake_build() {
  local src=$1 build=$2; shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-Os" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 && cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -30 "$build.log" >&2; exit 1; }
}

build_zlib() {
  # Debian's trimmed tree lacks what its CMake build wants; the library is a
  # handful of C files.
  local src; src=$(fetch_source zlib "$work/zlib")
  cp "$src/zconf.h.in" "$prefix/include/zconf.h"
  cp "$src/zlib.h" "$prefix/include/"
  local objects=() f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -Os -DHAVE_UNISTD_H -I"$prefix/include" -c "$src/$f.c" -o "$work/zlib/$f.o"
    objects+=("$work/zlib/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
}

build_freetype() {
  local src; src=$(fetch_source freetype "$work/freetype")
  emcmake_build "$src" "$work/freetype-build" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2() {
  local src; src=$(fetch_source libsdl2 "$work/sdl2")
  emcmake_build "$src" "$work/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
}

build_sdl2_ttf() {
  local src; src=$(fetch_source libsdl2-ttf "$work/sdl2-ttf")
  emcmake_build "$src" "$work/sdl2-ttf-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}

build_sdl2_image() {
  # The built-in decoders: PNG and BMP with no libpng.
  local src; src=$(fetch_source libsdl2-image "$work/sdl2-image")
  emcmake_build "$src" "$work/sdl2-image-build" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_sqlite() {
  # The amalgamation is made by a native build step, then compiled once.
  local src; src=$(fetch_source sqlite3 "$work/sqlite")
  mkdir -p "$work/sqlite-build"
  (cd "$work/sqlite-build" && env -u PKG_CONFIG_LIBDIR "$src/configure" --disable-tcl >configure.log 2>&1 &&
    make sqlite3.c >make.log 2>&1) || { tail -30 "$work/sqlite-build/"*.log >&2; exit 1; }
  emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED \
    -c "$work/sqlite-build/sqlite3.c" -o "$work/sqlite-build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
  cp "$work/sqlite-build/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$work/sqlite-build/sqlite3.h" "$prefix/include/"
}

build_libraries() {
  local key; key=$(cache_key)
  prefix=$cache/prefix
  if [ -f "$cache/key" ] && [ "$(cat "$cache/key")" = "$key" ]; then return; fi
  echo "== building the browser libraries into $cache (once per machine)"
  rm -rf "$cache"
  mkdir -p "$cache" "$prefix/include" "$prefix/lib"
  work=$(mktemp -d "$cache/work.XXXXXX")
  local started=$SECONDS step
  for step in zlib freetype sdl2 sdl2_ttf sdl2_image sqlite; do
    echo "   $step"
    "build_$step"
  done
  # The JSON library is headers only: the host's copy is the same for any target.
  cp -r /usr/include/nlohmann "$prefix/include/"
  rm -rf "$work"
  echo "$key" >"$cache/key"
  echo "   done in $((SECONDS - started)) s"
}

install_missing emscripten dpkg-dev nlohmann-json3-dev chromium python3-websocket fonttools
enable_sources
build_libraries
prefix=$cache/prefix
if $libs_only; then exit 0; fi

# ------------------------------------------------------------ site
# The icons and the theme colour come from the desktop build, which draws the
# icons with the game's painter and knows the shipped themes.
echo "== drawing the icons, taking the theme colour (desktop build)"
# It is a host build: it takes the host's libraries.
env -u PKG_CONFIG_LIBDIR "$root/scripts/setup.sh"
env -u PKG_CONFIG_LIBDIR cmake --preset default >/dev/null
env -u PKG_CONFIG_LIBDIR cmake --build --preset default -j "$jobs" --target numbricks_icons numbricks_theme_color_file >/dev/null

echo "== building the site"
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DNUMBRICKS_WEB_PREFIX="$prefix" -DNUMBRICKS_TESTS=OFF -DNUMBRICKS_BENCH=OFF \
  -DNUMBRICKS_ICON_DIR="$root/build/icons" -DNUMBRICKS_THEME_COLOR_FILE="$root/build/content/theme-color.txt" >/dev/null
cmake --build "$root/build-web" -j "$jobs"
echo "site: $root/build-web/site"

if $serve; then
  echo "== serving the site (Ctrl-C stops)"
  exec /usr/bin/python3 "$root/web/serve.py" "$root/build-web/site" "${NUMBRICKS_WEB_PORT:-8080}"
fi
