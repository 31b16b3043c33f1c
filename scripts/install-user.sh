#!/usr/bin/env bash
# Installs Lumora for the current user:
#   scripts/install-user.sh [PREFIX]
# builds it, installs the program folder into PREFIX (default
# ~/.local/opt/lumora) and the desktop entries and icons into
# ${XDG_DATA_HOME:-~/.local/share}. An existing notes file Notlar/notlar.nd is
# kept; the library kitaplar.nd is replaced. With LUMORA_BUILD_DIR set, the
# already built folder named there is installed without building.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local/opt/lumora}
case "$prefix" in
  /*) ;;
  *) prefix="$PWD/$prefix" ;;
esac

if [ -n "${LUMORA_BUILD_DIR:-}" ]; then
  build=$LUMORA_BUILD_DIR
else
  "$top/scripts/build.sh"
  build="$top/build"
fi

cmake --install "$build" --prefix "$prefix"
cmake --install "$build" --prefix "$prefix" --component desktop

# The desktop's caches of entries and icons, where the tools are present.
data=${XDG_DATA_HOME:-}
case "$data" in
  /*) ;;
  *) data="$HOME/.local/share" ;;
esac
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$data/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -f -t "$data/icons/hicolor" || true
fi
echo "Lumora kuruldu: $prefix"
