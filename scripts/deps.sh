#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(
  qt6-base-dev qt6-webengine-dev qt6-translations-l10n libsqlite3-dev clang-format-14
  libgtest-dev googletest cmake ninja-build g++ clang-14 libclang-rt-14-dev qt6-svg-dev mdbtools-dev pkg-config
  groff-base desktop-file-utils wmsystemtray xfonts-base xdotool x11-utils xvfb xauth fonts-liberation fonts-liberation2 fonts-dejavu-core imagemagick poppler-utils unzip
  build-essential debhelper dpkg-dev fakeroot lintian appstream sqlite3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Kuruluyor: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
