#!/usr/bin/env bash
# Runs a command pinned to one core of those this process may use: races
# between a caller and a pool's workers that a many-core machine hides (a
# worker woken late while the caller has already gone on) show there.
set -euo pipefail
cpus=$(taskset -pc $$ | sed 's/.*: *//')
first=${cpus%%[,-]*}
exec taskset -c "$first" "$@"
