#!/usr/bin/env bash
# scripts/check-includes.sh on small trees: the same few headers, and each
# case's includes (file=include), the exit code and a line the check must print.
set -uo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

headers="common/db/connection.h common/version/lumoraversion.h.in lumoratek/tekicons.h
  lumora/update/notice/updatenotice.h tests/faults/notesfile.h tools/mklibrary/notesfile.h"
cases=(
  "named by folder|0|klasörleriyle|lumora/search/a.cpp=db/connection.h;lumora/search/a.cpp=version/lumoraversion.h;lumora/main.cpp=update/notice/updatenotice.h;lumoratek/main.cpp=lumoratek/tekicons.h;tests/support/s.cpp=mklibrary/notesfile.h"
  "own helper and generated|0|klasörleriyle|tests/faults/t.cpp=notesfile.h;tests/faults/t.cpp=t.moc;lumora/search/a.cpp=moc_a.cpp"
  "bare in a library|1|Klasörü yazılmamış başlık: common/db/connection.cpp:1|common/db/connection.cpp=connection.h"
  "bare from another test folder|1|Klasörü yazılmamış başlık: tests/fuzz/f.cpp:1|tests/fuzz/f.cpp=notesfile.h"
  "upward path|1|\"..\" ile başlık: lumora/search/a.cpp:1|lumora/search/a.cpp=../../common/db/connection.h"
  "full path|1|Bulunamayan başlık: lumora/search/a.cpp:1|lumora/search/a.cpp=common/db/connection.h"
  "other folder's prefix|1|Bulunamayan başlık|lumora/search/a.cpp=update/updatenotice.h"
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name want message includes <<<"$entry"
  tree="$work/tree"
  rm -rf "$tree"
  for header in $headers; do
    mkdir -p "$tree/$(dirname "$header")"
    echo "#pragma once" >"$tree/$header"
  done
  IFS=';' read -ra lines <<<"$includes"
  for line in "${lines[@]}"; do
    file=${line%%=*}
    mkdir -p "$tree/$(dirname "$file")"
    echo "#include \"${line#*=}\"" >>"$tree/$file"
  done
  output=$("$top/scripts/check-includes.sh" "$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "$name: exit $rc (expected $want), output:" >&2
    echo "$output" >&2
    failed=1
  fi
done
exit $failed
