# The scripts' build folders and the build of one configuration from its preset in CMakePresets.json;
# sourced by test.sh, fuzz.sh and play.sh in the source folder, once they have set `root` to it.
# VELMORIX_BUILD_ROOT (default build/) holds one folder per configuration, VELMORIX_DEPS (default
# build/deps) what scripts/setup.sh builds, and VELMORIX_JOBS (default: every core) is how many build and
# test jobs run at once.
builds=${VELMORIX_BUILD_ROOT:-$root/build}
export VELMORIX_DEPS=${VELMORIX_DEPS:-$root/build/deps}
jobs=${VELMORIX_JOBS:-$(nproc)}

# velmorix_build PRESET [cmake --build options...]: configures $builds/PRESET from its preset and builds it.
velmorix_build() {
  local preset=$1
  shift
  cmake --preset "$preset" -B "$builds/$preset" -DVELMORIX_DEPS="$VELMORIX_DEPS" >/dev/null
  cmake --build "$builds/$preset" -j "$jobs" "$@"
}
