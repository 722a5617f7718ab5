#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; only what is missing.
set -euo pipefail

packages=(
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-odbc
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  xvfb xauth unixodbc unixodbc-dev libsqliteodbc
  libeigen3-dev liblapacke-dev libopenblas-dev libgtest-dev
  cmake g++ make pkg-config fonts-dejavu-core fonts-liberation imagemagick poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -o DPkg::Lock::Timeout=600
$SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
