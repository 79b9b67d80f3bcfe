#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKVT_BUILD_TESTS=OFF -DKVT_BUILD_BENCH=OFF
cmake --build build-release --target kvt-serovanta
exec build-release/kvt-serovanta "$@"
