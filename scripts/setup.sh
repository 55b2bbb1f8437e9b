#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Calyx needs.
# Idempotent: when everything is present it only checks and returns in seconds.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
  cmake ninja-build g++ pkg-config ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libxcb1-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev libexpat1-dev zlib1g-dev
  gstreamer1.0-plugins-good pulseaudio
  fonts-liberation fonts-dejavu-core
  poppler-utils xvfb xauth openbox x11-utils libxcb-xtest0-dev
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# LibreOffice's spreadsheet program, in the build without a desktop, the smaller one. That
# build conflicts with the full LibreOffice a desktop user installs for the documents (the
# README's libreoffice-writer and libreoffice-calc): where the full LibreOffice is present, its
# own spreadsheet program serves instead, so that nothing the user installed is removed.
if installed libreoffice-core; then
  packages+=(libreoffice-calc)
else
  packages+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (run as root): ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup: all packages present"
