#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and builds the MinGW-side libraries under build/deps.
# Idempotent: every step checks its own result first, so a second run takes seconds. Every failure stops
# set-up with a message that says what went wrong and what to do; the full output of the failed step is
# kept in build/deps/logs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VELMORIX_DEPS:-$root/build/deps}
prefix=$deps/mingw
logs=$deps/logs
mkdir -p "$deps" "$prefix" "$logs"
log() { echo "setup: $*" >&2; }
die() {
  echo "setup: FAILED: $1" >&2
  shift
  local line
  for line in "$@"; do echo "setup:   $line" >&2; done
  exit 1
}
# Runs a step with its output in logs/NAME.log; on failure shows the end of that log and stops.
step() {
  local name=$1 advice=$2
  shift 2
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -25 "$logs/$name.log" >&2
    die "$name: '$*' failed (full output in $logs/$name.log)" "$advice"
  fi
}

# wine64-preloader is only suggested by wine64, but without it a Wine process now and then fails at start
# (see velmorix_start_wine in services.sh).
apt_packages=(
  g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools
  wine64 wine64-preloader wine xvfb x11-utils libgl1-mesa-dri libegl-mesa0 libegl-dev libgl-dev libglx-mesa0
  cmake ninja-build googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  libz-mingw-w64-dev libpng-dev zlib1g-dev pulseaudio pulseaudio-utils dpkg-dev libvorbis-dev libogg-dev
  libmpg123-dev lame
)
# The Debian source packages of the libraries built for MinGW, each with the file that says it is built.
source_packages=(libpng1.6 libogg libvorbis mpg123)
declare -A built_file=([libpng1.6]=libpng16.a [libogg]=libogg.a [libvorbis]=libvorbis.a [mpg123]=libmpg123.a)
# Where each package keeps its CMake project, when not at the top of its tree.
declare -A cmake_dir=([mpg123]=ports/cmake)

src_list=/etc/apt/sources.list.d/velmorix-src.sources
system_sources=/etc/apt/sources.list.d/debian.sources

missing=()
for p in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sources_needed=()
for name in "${source_packages[@]}"; do
  [ -f "$prefix/lib/${built_file[$name]}" ] || sources_needed+=("$name")
done
# libpng's and mpg123's sources stay unpacked: the fuzzing build compiles them (and the tests read
# libpng's test images).
[ -d "$deps/src/libpng1.6" ] || sources_needed+=(libpng1.6)
[ -d "$deps/src/mpg123" ] || sources_needed+=(mpg123)

# A deb-src list is sound when it has at least one deb-src stanza with a URI and a suite.
source_list_sound() {
  [ -s "$src_list" ] && grep -q '^Types:.*deb-src' "$src_list" && grep -q '^URIs: *[a-z]' "$src_list" &&
    grep -q '^Suites: *[a-z]' "$src_list"
}

# Everything that writes to the system needs root: say so before any work starts.
if [ "$(id -u)" -ne 0 ]; then
  needs=()
  [ ${#missing[@]} -eq 0 ] || needs+=("installing ${missing[*]}")
  if [ ${#sources_needed[@]} -gt 0 ] && ! source_list_sound; then needs+=("adding the deb-src list $src_list"); fi
  [ ${#needs[@]} -eq 0 ] ||
    die "not running as root, and set-up needs root for: ${needs[*]}" "run it as root: sudo $0"
fi

if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  step apt-update "check the network and the lists under /etc/apt, then run set-up again" apt-get update
  step apt-install "see why apt-get could not install them, fix that and run set-up again" \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Writes the deb-src list from the system's own list (or repairs an empty or broken one) and updates apt.
ensure_source_list() {
  source_list_sound && return 0
  [ -s "$system_sources" ] ||
    die "no $system_sources to derive deb-src entries from" \
      "write $src_list by hand (the deb entries of this machine with 'Types: deb-src') and run set-up again"
  log "writing the deb-src list $src_list"
  sed 's/^Types: *deb$/Types: deb-src/' "$system_sources" >"$src_list.new"
  mv "$src_list.new" "$src_list"
  source_list_sound ||
    die "$src_list has no usable deb-src entry" "check $system_sources (deb822 format with Types, URIs, Suites)"
  step apt-update-src "check the network and $src_list, then run set-up again" apt-get update
}

# True when a download in the folder of DSC lacks only the upstream signatures (*.asc), which the mirror
# may not serve; the .dsc is then rewritten without them. dpkg-source still checks every other file
# against the checksums of the .dsc, which apt checked against the signed index.
detached_signature_missing() {
  local dsc=$1 dir file missing=0
  dir=$(dirname "$dsc")
  [ -f "$dsc" ] || return 1
  for file in $(awk '/^Checksums-Sha256:/{on=1; next} /^[^ ]/{on=0} on{print $3}' "$dsc"); do
    [ -f "$dir/$file" ] && continue
    case $file in *.asc) missing=1 ;; *) return 1 ;; esac
  done
  [ "$missing" -eq 1 ] || return 1
  grep -v '\.asc$' "$dsc" >"$dsc.new" && mv "$dsc.new" "$dsc"
}

# Unpacks a Debian source package as $deps/src/NAME and sets `source_dir` to it. The newest version's
# files may be missing from the mirror, so each listed version is tried. The tree is unpacked next to its
# place and moved there only when complete, so a tree that is there is whole.
fetch_source() {
  local name=$1
  source_dir=$deps/src/$name
  [ -d "$source_dir" ] && return 0
  ensure_source_list
  local work=$deps/src/$name.partial versions got= v
  rm -rf "$work"
  mkdir -p "$work"
  versions=$(apt-cache showsrc "$name" 2>/dev/null | awk '/^Version:/{print $2}')
  if [ -z "$versions" ]; then
    step apt-update-src "check the network and $src_list, then run set-up again" apt-get update
    versions=$(apt-cache showsrc "$name" 2>/dev/null | awk '/^Version:/{print $2}')
  fi
  [ -n "$versions" ] || die "apt knows no source package $name" "check that $src_list lists the Debian 12 suites"
  for v in $versions; do
    if (cd "$work" && apt-get source -q --download-only "$name=$v") >"$logs/source-$name.log" 2>&1 ||
      detached_signature_missing "$work/${name}_${v#*:}.dsc"; then
      got=$v
      break
    fi
  done
  [ -n "$got" ] || die "no version of $name ($versions) could be downloaded (output in $logs/source-$name.log)" \
    "check the network and the mirror in $src_list, then run set-up again"
  log "unpacking $name $got"
  step "unpack-$name" "the downloaded source of $name may be damaged: run set-up again, it starts afresh" \
    dpkg-source -x "$work/${name}_${got#*:}.dsc" "$work/tree"
  local project=$work/tree/${cmake_dir[$name]:-.}/CMakeLists.txt
  [ -f "$project" ] || die "$name unpacked without ${project#"$work/tree/"}" "remove $work and run set-up again"
  mv "$work/tree" "$source_dir"
  rm -rf "$work"
}

# Builds a CMake project for MinGW into $prefix.
build_mingw() {
  local name=$1 src=$2 build=$3
  shift 3
  local advice="the log says why; remove $build and run set-up again"
  step "configure-$name" "$advice" cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  step "build-$name" "$advice" cmake --build "$build"
  step "install-$name" "$advice" cmake --install "$build"
  log "$name for MinGW built"
}

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  fetch_source libpng1.6
  build_mingw libpng "$source_dir" "$deps/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON
fi
[ -d "$deps/src/libpng1.6" ] || fetch_source libpng1.6
if [ ! -f "$prefix/lib/libogg.a" ]; then
  fetch_source libogg
  build_mingw libogg "$source_dir" "$deps/build-libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
fi
if [ ! -f "$prefix/lib/libvorbis.a" ]; then
  fetch_source libvorbis
  build_mingw libvorbis "$source_dir" "$deps/build-libvorbis" -DOGG_INCLUDE_DIR="$prefix/include" \
    -DOGG_LIBRARY="$prefix/lib/libogg.a" -DBUILD_TESTING=OFF
fi

# libmpg123 alone (no output library, no programs, no network), with the portable C decoder: answering
# "no" to every known processor keeps out the assembly and its run-time choice of CPU features.
if [ ! -f "$prefix/lib/libmpg123.a" ]; then
  fetch_source mpg123
  build_mingw mpg123 "$source_dir/ports/cmake" "$deps/build-mpg123" -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF \
    -DHAVE_ARCH_IS_X64=0 -DHAVE_ARCH_IS_X86=0 -DHAVE_ARCH_IS_ARM32=0 -DHAVE_ARCH_IS_ARM64=0 \
    -DNETWORK=OFF
fi
[ -d "$deps/src/mpg123" ] || fetch_source mpg123

# GoogleTest for MinGW (posix threads variant, which has std::mutex).
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  [ -d /usr/src/googletest ] || die "/usr/src/googletest is missing" "install the package googletest (as root)"
  build_mingw gtest /usr/src/googletest "$deps/build-gtest"
fi
log "ready"
