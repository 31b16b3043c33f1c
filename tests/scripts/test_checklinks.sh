#!/usr/bin/env bash
# scripts/check-links.sh on small link graphs, as cmake --graphviz writes
# them: each case's links, the exit code and a line the check must print.
set -uo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=(
  "clean|0|döngü yok|lumora_search -> lumora_db;lumora-cli -> lumora_search;lumora_db -> Qt6::Core"
  "upward|1|Yukarı bağlantı: lumora_db (common/db, common) -> lumora_search|lumora_db -> lumora_search"
  "upward to a program|1|Yukarı bağlantı: lumora_search|lumora_search -> lumora-cli"
  "cycle|1|Döngü: |lumora_search -> lumora_hitpages;lumora_hitpages -> lumora_search"
  "unknown target|1|Bilinmeyen hedef: mystery|mystery -> lumora_db"
  "tests link anything|0|döngü yok|test_search -> lumora-cli;lumora-bench-window -> lumora_testsupport"
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name want message links <<<"$entry"
  dot="$work/graph.dot"
  : >"$dot"
  IFS=';' read -ra edges <<<"$links"
  for edge in "${edges[@]}"; do
    echo "    \"a\" -> \"b\" [ style = dotted ] // $edge" >>"$dot"
  done
  output=$("$top/scripts/check-links.sh" --dot "$dot" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "$name: exit $rc (expected $want), output:" >&2
    echo "$output" >&2
    failed=1
  fi
done
exit $failed
