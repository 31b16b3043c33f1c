#!/usr/bin/env bash
# Records what a build's lumora-cli prints and writes over the sample library,
# one file a run, so that two builds can be compared byte for byte:
#
#   BUILD=/path/to/build-before scripts/compare-outputs.sh /tmp/out-before
#   BUILD=/path/to/build-after  scripts/compare-outputs.sh /tmp/out-after
#   diff -r /tmp/out-before /tmp/out-after    # empty: the builds behave alike
#
# Usage: compare-outputs.sh OUT_DIR [PROGRAM_FOLDER]
#   OUT_DIR         made and filled with the runs; an earlier output of this
#                   script there is replaced, any other folder refused.
#   PROGRAM_FOLDER  the program folder holding lumora-cli and the library;
#                   default $BUILD/program, BUILD defaulting to build/ of this tree.
#
# What is recorded: the library itself (as SQL text); `search --tree --record`
# and the JSON of `search` for 20 option sets, with the hit page of the first
# listed topic and the first author's summary for each; the page of every
# topic of the library, and of some that are not; the book tree in both
# forms; every command's help and a set of refused command lines; `config`,
# `import-jet` and `rebuild-special-words` on copies, with what they leave.
# Each file holds the run's standard output, its standard error and its exit
# code; a written page file follows as its own file.
#
# The output does not depend on where or when it runs: the commands work on a
# copy of the library in a temporary folder (written as <GECICI>, the copy as
# <KLASOR>), with a fresh settings store there. Two runs on one build give the
# same folder. It compares two builds, so CI does not run it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] && [ $# -le 2 ] || {
  sed -n '9,13s/^# //p' "$0" >&2
  exit 2
}
out=$1
# Only a folder this script wrote is emptied.
if [ -d "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -f "$out/library.sql" ]; then
  echo "$out boş değil ve bu betiğin çıktısı değil; başka bir klasör verin." >&2
  exit 2
fi
program=$(cd "${2:-${BUILD:-$top/build}/program}" && pwd)
cli=$program/lumora-cli
[ -x "$cli" ] || { echo "lumora-cli yok: $cli" >&2; exit 2; }
[ -f "$program/kitaplar.nd" ] || { echo "kitaplık yok: $program/kitaplar.nd" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 gerekli (scripts/deps.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

export LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
folder=$work/klasor

# A fresh copy of the program folder's data (not its programs).
fresh() {
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -r "$program/kitaplar.nd" "$program/OKU" "$folder/"
  [ ! -d "$program/Notlar" ] || cp -r "$program/Notlar" "$folder/"
}

# Bytes with the temporary folder's path written as <KLASOR>.
unplace() { LC_ALL=C sed "s|$work/klasor|<KLASOR>|g; s|$work|<GECICI>|g"; }

# run NAME ARGS...: lumora-cli ARGS into OUT_DIR/NAME.txt.
run() {
  local name=$1 code=0
  shift
  "$cli" "$@" >"$work/stdout" 2>"$work/stderr" || code=$?
  {
    cat "$work/stdout"
    echo "--- stderr"
    cat "$work/stderr"
    echo "--- exit $code"
  } | unplace >"$out/$name.txt"
}

# page NAME ARGS...: as run, the page file first removed, then kept as NAME.html.
page() {
  local name=$1
  rm -f "$folder/OKU/oku.html"
  run "$@"
  [ ! -f "$folder/OKU/oku.html" ] || unplace <"$folder/OKU/oku.html" >"$out/$1.html"
}

# The library's rows, so that a different sample library shows as itself.
library() { sqlite3 "$1" .dump | unplace; }

fresh
library "$folder/kitaplar.nd" >"$out/library.sql"

# --- Help and refused command lines ------------------------------------------
run help-main --help
for c in config hitpage import-jet page rebuild-special-words search summary tree; do
  run "help-$c" "$c" --help
done
run refused-no-command
run refused-unknown-command --folder "$folder" okuma
run refused-folder-without-value --folder
run refused-empty-folder --folder "$work/bos" tree
run refused-search-without-text --folder "$folder" search --tree
run refused-search-all-phrase --folder "$folder" search --all --phrase iki kelime
run refused-search-bad-order --folder "$folder" search --order yazar ali
run refused-search-bad-scope --folder "$folder" search --scope bir ali
run refused-search-bad-option --folder "$folder" search --bilinmeyen ali
run refused-page-without-id --folder "$folder" page
run refused-page-not-a-number --folder "$folder" page abc
run refused-tree-bad-option --folder "$folder" tree --xml
run refused-hitpage-not-listed --folder "$folder" hitpage güneş 99999
run refused-summary-no-author --folder "$folder" summary güneş 9

# --- The book tree -----------------------------------------------------------
run tree --folder "$folder" tree
run tree-json --folder "$folder" tree --json

# --- Searches ----------------------------------------------------------------
# Words, case, whole words, all words, phrases, book choice, order, the
# special words, one letter and nothing found.
searches=(
  "güneş"
  "--case İstanbul"
  "istanbul"
  "--whole ev"
  "ev"
  "--all ali güneş"
  "ali güneş"
  "--phrase parlak bir güneş"
  "--order konu aşk"
  "--scope 1 kedi"
  "--scope 199912 ali"
  "--scope 3 --order konu gece"
  "sükut"
  "hâlâ"
  "a"
  "--one-letter cancel a"
  "--case --whole Ali"
  "--whole --all ali kedi"
  "--phrase --case Küçük Ali"
  "yokyokyok"
)
i=0
for s in "${searches[@]}"; do
  i=$((i + 1))
  n=$(printf 'search-%02d' "$i")
  read -r -a args <<<"$s"
  run "$n-tree" --folder "$folder" search --tree --record "${args[@]}"
  run "$n-json" --folder "$folder" search "${args[@]}"
  # The first topic the tree lists, and the first author's summary.
  topic=$(awk -F'\t' '$1 ~ /^ *konu/ { print $4; exit }' "$out/$n-tree.txt")
  if [ -n "$topic" ]; then
    page "$n-hitpage" --folder "$folder" hitpage "${args[@]}" "$topic"
    page "$n-summary" --folder "$folder" summary "${args[@]}" 0
  fi
done

# --- Every topic's page ------------------------------------------------------
for id in 0 99999 $(sqlite3 "$folder/kitaplar.nd" \
  "select KonuID from tbl_KonuBaslik union select KonuID from tbl_Konu order by 1"); do
  page "page-$id" --folder "$folder" page "$id"
done

# --- Commands that write, on copies ------------------------------------------
# Settings: a round trip through a fresh store and the refusals.
run config-01-get-unset config get update.server
run config-02-set config set update.server http://guncelleme.example
run config-03-set-website config set update.website www.ornek.example
run config-04-get config get update.server
run config-05-get-website config get update.website
run config-06-unset config unset update.server
run config-07-get-again config get update.server
run config-08-unknown config get update.bilinmeyen
run config-09-no-value config set update.server
run config-10-no-setting config

# The special words rebuilt from the texts: what it said and the table it left.
fresh
run rebuild-special-words --folder "$folder" rebuild-special-words
sqlite3 "$folder/kitaplar.nd" \
  "select * from tbl_KelimeKont order by KelimeKontYazili, KelimeKontAra" >"$out/rebuild-special-words.rows"

# Imports it refuses, and the target left as it was.
fresh
printf 'eski' >"$work/hedef.nd"
head -c 4096 /dev/zero | tr '\0' x >"$work/bozuk.nd"
run import-jet-missing --folder "$folder" import-jet "$work/yok.nd" --target "$work/hedef.nd"
run import-jet-garbage --folder "$folder" import-jet "$work/bozuk.nd" --target "$work/hedef.nd"
run import-jet-sqlite --folder "$folder" import-jet "$folder/kitaplar.nd" --target "$work/hedef.nd"
run import-jet-no-source --folder "$folder" import-jet
cat "$work/hedef.nd" >"$out/import-jet-target.bytes"
(cd "$work" && ls -1 | grep -v -e '^stdout$' -e '^stderr$') >"$out/import-jet-files.txt"

echo "$(find "$out" -type f | wc -l) dosya: $out"
