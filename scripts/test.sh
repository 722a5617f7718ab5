#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest: first the Release build the
# programs run from, then a Debug build in which assertions and the library's checks are live.
# Extra arguments go to ctest (e.g. -R solverinput). TEST_DEBUG=0 skips the Debug pass.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" "$@")
if [ "${TEST_DEBUG:-1}" != 0 ]; then
  BUILD_DIR=build-debug BUILD_TYPE=Debug ./scripts/build.sh
  cd build-debug
  ctest --output-on-failure -j"$(nproc)" "$@"
fi
