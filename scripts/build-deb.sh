#!/usr/bin/env bash
# Builds the Debian package from a release build of its own, with Debian's
# hardening flags, and prints the package's path.
#   scripts/build-deb.sh [BUILD_DIR]    (default build/package)
# Installs what is missing first; safe to run again.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-$source_dir/build/package}")

"$source_dir/scripts/install-deps.sh"

# What Debian's own builds use: fortified functions, stack protector, full
# RELRO and immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# Fortified glibc marks calls such as ftruncate warn_unused_result, which g++
# reports even through a (void) cast: a warning here, not a failed build.
cxxflags+=" -Wno-error=unused-result"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cd "$source_dir"
cmake --preset release -B "$build_dir" \
  -DORVANT_TESTS=OFF -DORVANT_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >&2
cmake --build "$build_dir" >&2
rm -f "$build_dir"/orvant_*.deb
(cd "$build_dir" && cpack -G DEB) >&2
ls "$build_dir"/orvant_*.deb
