#!/usr/bin/env bash
# Installs what is missing (clang included), builds everything
# (RelWithDebInfo) and runs every test: the core tests (no Qt), the
# reduced-table catalogue check and the window tests (offscreen). A second
# build, with clang, of only the core library, its tests and the fuzz
# harnesses runs the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (the worker pool's and the engines' thread tests
# again on one core, repeated) and every fuzz harness of fuzz/ for a bounded
# time each (KVT_FUZZ_SECONDS, 20 s; the harnesses run side by side). The
# reduced tables both builds' tests read are the first build's: the second
# makes none of its own (KVT_TABLES_BUILD).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
JOBS=$(nproc)
# Line tables are all a failing test's report needs; full debug information
# would make the build a third slower on a small machine.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$JOBS"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"

cd ..
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found although scripts/install-deps.sh installs it: the sanitizer stage cannot run" >&2
  exit 1
fi
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DKVT_BUILD_UI=OFF -DKVT_BUILD_BENCH=OFF -DKVT_SANITIZE=ON -DKVT_BUILD_FUZZ=ON -DKVT_FUZZ_COVERAGE=ON \
      -DKVT_FUZZ_SECONDS="${KVT_FUZZ_SECONDS:-20}" -DKVT_TABLES_BUILD="$PWD/build"
cmake --build build-san -j "$JOBS" --target kvt_core_tests kvt_fuzzers
cd build-san
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$JOBS" -L 'core|fuzz'
