#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; only what is missing.
set -euo pipefail

packages=(
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-odbc
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  xvfb xauth unixodbc unixodbc-dev libsqliteodbc
  libeigen3-dev liblapacke-dev libopenblas-dev libgtest-dev
  cmake g++ make pkg-config fonts-dejavu-core fonts-liberation imagemagick poppler-utils
  locales python3
)

# The tests switch to a decimal-comma locale to show that files and fields keep the point.
comma_locale=de_DE.UTF-8
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && has_comma_locale; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -o DPkg::Lock::Timeout=600
  $SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
if ! has_comma_locale; then
  echo "Generating the locale $comma_locale"
  if ! grep -qx "$comma_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$comma_locale UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
