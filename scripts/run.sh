#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lamivel (or Pulsara: ./scripts/run.sh pulsara).
# The program starts in the folder you call this from: projects and results go below it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=${1:-lamivel}
case "$program" in
  lamivel|pulsara) shift || true ;;
  -*) program=lamivel ;;
  *) echo "usage: $0 [lamivel|pulsara] [program options]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
(cd "$root" && ./scripts/build.sh)
if [ ! -x "$root/build/bin/$program" ]; then
  echo "$program is not built in this version." >&2
  exit 1
fi
exec "$root/build/bin/$program" "$@"
