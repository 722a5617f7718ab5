#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lamivel (or Pulsara: ./scripts/run.sh pulsara).
# Only the program and its solvers are built, quietly: the build's output is shown only when
# the build fails. The program starts in the folder you call this from: projects and results go
# below it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=${BUILD_DIR:-build}
case "$build_dir" in /*) ;; *) build_dir="$root/$build_dir" ;; esac
program=${1:-lamivel}
case "$program" in
  lamivel|pulsara) shift || true ;;
  -*) program=lamivel ;;
  *) echo "usage: $0 [lamivel|pulsara] [program options]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The program's target depends on its solvers, so they are built with it.
if ! (cd "$root" && BUILD_DIR="$build_dir" ./scripts/build.sh --target "$program") >"$log" 2>&1; then
  if grep -qE "unknown target|No rule to make target '?$program'?" "$log"; then
    echo "$program is not built in this version." >&2
  else
    cat "$log" >&2
    echo "The build failed: $program was not started." >&2
  fi
  exit 1
fi
if [ ! -x "$build_dir/bin/$program" ]; then
  echo "$program is not built in this version." >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$build_dir/bin/$program" "$@"
