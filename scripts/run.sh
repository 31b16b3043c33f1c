#!/usr/bin/env bash
# Builds Lumora and starts it on the bundled sample library.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
program="$top/build/program"
if [ -x "$program/lumora" ]; then
  # The browser engine refuses its sandbox as root; a normal user keeps it.
  [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
  exec "$program/lumora" "$@"
fi
exec "$program/lumora-cli" tree
