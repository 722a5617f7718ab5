#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest in two passes: first the
# Release build the programs run from (build/), then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer whose assertions are live (build-sanitize/), which also runs the
# fuzz test of the readers and the solver.
#
#   ./scripts/test.sh [--fast] [ctest arguments]     e.g. ./scripts/test.sh --fast -R solverinput
#
# --fast runs the Release pass only. Builds are quiet: their output is shown only when they
# fail. A pass that fails ends the script with its ctest summary last.
set -euo pipefail
cd "$(dirname "$0")/.."

fast=0
if [ "${1:-}" = "--fast" ]; then
  fast=1
  shift
fi

quiet_build() {
  local log
  log=$(mktemp)
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "The build failed." >&2
    exit 1
  fi
  rm -f "$log"
}

./scripts/install-deps.sh

echo "== Release pass"
quiet_build ./scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" "$@")

if [ "$fast" = 0 ]; then
  echo "== Sanitizer pass (AddressSanitizer, UndefinedBehaviorSanitizer, assertions)"
  quiet_build env BUILD_DIR=build-sanitize BUILD_TYPE=Debug CMAKE_EXTRA_ARGS=-DSANITIZE=ON \
    ./scripts/build.sh
  (cd build-sanitize && ctest --output-on-failure -j"$(nproc)" "$@")
fi
