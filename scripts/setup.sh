#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Runs as root (or through sudo) on Debian 12; does nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libxml2-dev libxml2-utils libxslt1-dev libcurl4-openssl-dev libarchive-dev libssl-dev libre2-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev wx-common libglib2.0-dev
  libcanberra-dev
  xdg-utils desktop-file-utils
  libx11-dev libxdamage-dev xvfb xauth fonts-dejavu-core tzdata faketime poppler-utils
  # a window manager, for the window tests of how a desktop places windows
  openbox
  # the XMLTV definition that the export is validated against
  xmltv-util
  # the floor of the export benchmark
  xsltproc
  clang libclang-rt-dev llvm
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

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
