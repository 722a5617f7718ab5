#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lamivel (or Pulsara: ./scripts/run.sh pulsara).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-lamivel}
case "$program" in
  lamivel|pulsara) ;;
  *) echo "usage: $0 [lamivel|pulsara]" >&2; exit 2 ;;
esac
./scripts/install-deps.sh
./scripts/build.sh
if [ ! -x "build/bin/$program" ]; then
  echo "$program is not built yet in this version." >&2
  exit 1
fi
shift || true
exec "build/bin/$program" "$@"
