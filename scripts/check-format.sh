#!/usr/bin/env bash
# Checks that every tracked C++ file (*.cpp, *.h) is laid out as clang-format
# lays it out with the tree's .clang-format; names each file that is not (or
# that clang-format cannot read) and fails. clang-format 14 (Debian:
# clang-format-14) is the one the tree follows; CLANG_FORMAT names another.
# To fix a file: clang-format-14 -i FILE.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "$format bulunamadı (Debian paketi clang-format-14)." >&2
  exit 1
fi
cd "$top"
unformatted=$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -P "$(nproc)" -I{} sh -c '"$1" --dry-run -Werror "$2" >/dev/null 2>&1 || echo "$2"' \
    sh "$format" {} | sort)
if [ -n "$unformatted" ]; then
  echo "clang-format'a uymayan dosyalar:" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "Bütün C++ dosyaları clang-format'a uygun."
