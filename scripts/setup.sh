#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the MinGW-side libraries under build/deps.
# Idempotent: every step checks its own result first, so a second run takes seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VELMORIX_DEPS:-$root/build/deps}
prefix=$deps/mingw
mkdir -p "$deps" "$prefix"
log() { echo "setup: $*" >&2; }

apt_packages=(
  g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools
  wine64 wine xvfb x11-utils libgl1-mesa-dri libegl-mesa0 libegl-dev libgl-dev libglx-mesa0
  cmake ninja-build googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  libz-mingw-w64-dev libpng-dev zlib1g-dev pulseaudio pulseaudio-utils dpkg-dev libvorbis-dev libogg-dev
)
missing=()
for p in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Unpacks a Debian source package under $deps/src; the newest version's files may be missing, so try each listed one.
fetch_source() {
  local name=$1
  mkdir -p "$deps/src"
  if ! ls -d "$deps/src/$name"-*/ >/dev/null 2>&1; then
    local src_list=/etc/apt/sources.list.d/velmorix-src.sources
    if [ ! -f "$src_list" ]; then
      log "adding deb-src entry"
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src_list"
      apt-get update -qq
    fi
    local got= v
    for v in $(cd "$deps/src" && apt-cache showsrc "$name" | awk '/^Version:/{print $2}'); do
      if (cd "$deps/src" && apt-get source -qq --download-only "$name=$v" >/dev/null 2>&1); then got=$v; break; fi
    done
    [ -n "$got" ] || { echo "setup: no $name source version could be fetched" >&2; exit 1; }
    log "unpacking $name $got"
    (cd "$deps/src" && dpkg-source -x "${name}_${got#*:}.dsc" >/dev/null 2>&1)
  fi
  ls -d "$deps/src/$name"-*/ | head -1
}

# Builds a CMake project for MinGW into $prefix.
build_mingw() {
  local src=$1 build=$2; shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" >/dev/null
  cmake --install "$build" >/dev/null
}

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  build_mingw "$(fetch_source libpng1.6)" "$deps/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON
  log "libpng for MinGW built"
fi
if [ ! -f "$prefix/lib/libogg.a" ]; then
  build_mingw "$(fetch_source libogg)" "$deps/build-libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  log "libogg for MinGW built"
fi
if [ ! -f "$prefix/lib/libvorbis.a" ]; then
  build_mingw "$(fetch_source libvorbis)" "$deps/build-libvorbis" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a" -DBUILD_TESTING=OFF
  log "libvorbis for MinGW built"
fi

# GoogleTest for MinGW (posix threads variant, which has std::mutex).
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  build_mingw /usr/src/googletest "$deps/build-gtest"
  log "GoogleTest for MinGW built"
fi
log "ready"
