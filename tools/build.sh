#!/usr/bin/env bash
# Builds both targets and lays out dist/: the programs of each target, and
# beside them a ready installation folder and the same installation as one
# file (tools/make-package.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

jobs=$(nproc)

build_target() {
    local name=$1 triplet=$2 tests=$3
    local dir="build/$name"
    # A configuration cut short leaves a cache without a build file.
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$triplet.cmake" \
            -DCMAKE_BUILD_TYPE=Release \
            -DSETUP_BUILD_TESTS="$tests" >/dev/null
    fi
    cmake --build "$dir" -j "$jobs"

    local dist="dist/$name"
    mkdir -p "$dist"
    # Times kept: the demo package stamps its entries with them.
    cp -p "$dir/bin/setup.exe" "$dir/bin/setupkit.exe" "$dir/bin/uninstall.exe" "$dist/"
    if [ -f "$dir/bin/Lintrel.exe" ]; then
        cp -p "$dir/bin/Lintrel.exe" "$dist/"
    fi
    tools/make-package.sh "$dist"
}

# The Windows-free logic and its tests, built with the machine's own compiler.
build_native() {
    local dir=build/native
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja \
            -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
            -DCMAKE_BUILD_TYPE=Release \
            -DSETUP_BUILD_TESTS=ON >/dev/null
    fi
    cmake --build "$dir" -j "$jobs"
    mkdir -p dist/native
    cp "$dir/bin/setupkit" dist/native/
}

build_native
build_target win32 i686-w64-mingw32 OFF
build_target win64 x86_64-w64-mingw32 ON
