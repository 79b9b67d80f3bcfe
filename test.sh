#!/usr/bin/env bash
# Installs what is missing, builds everything (RelWithDebInfo) and runs every
# test: the core tests (no Qt), the reduced-table catalogue check and the
# window tests (offscreen).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
JOBS=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"
