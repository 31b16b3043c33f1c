#!/usr/bin/env bash
# Checks that every project include names the header's folder:
#   scripts/check-includes.sh [TOP]     the C++ files (*.cpp, *.h, *.h.in) of
#                                       the tree TOP (default this one)
# A header of the folder common/db is "db/connection.h": the folder's path
# without its first part when that is common/, lumora/, tools/ or tests/, a
# top-level folder by its own name ("lumoratek/windows/tekicons.h"). Only a test's or
# benchmark's own header in the same folder may be named bare, and the files
# the build generates (*.moc, moc_*.cpp, ui_*.h). Fails, naming file and
# line, on a bare include, one with "..", and one that names no header.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
files=$(find . \( -path './build*' -o -path './.git' -o -path './.cache' -o -path './tests/fuzz/findings' \) -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print | sed 's#^\./##' | sort)
[ -n "$files" ] || { echo "C++ dosyası bulunamadı: $top" >&2; exit 1; }

# shellcheck disable=SC2086  # the file names hold no spaces
awk -v list="$files" '
function folder(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "" }
function prefix(dir) { return dir ~ /^(common|lumora|tools|tests)\// ? substr(dir, index(dir, "/") + 1) : dir }
BEGIN {
    n = split(list, all, "\n")
    for (i = 1; i <= n; i++) {
        f = all[i]
        if (f ~ /\.h\.in$/) f = substr(f, 1, length(f) - 3)
        if (f !~ /\.h$/) continue
        name = f; sub(/.*\//, "", name)
        header[f] = 1
        named[prefix(folder(f)) "/" name] = 1
    }
}
FNR == 1 { dir = folder(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    where = FILENAME ":" FNR ": \"" inc "\""
    if (inc ~ /(^|\/)\.\.(\/|$)/) { print "\"..\" ile başlık: " where > "/dev/stderr"; failed = 1; next }
    if (inc !~ /\//) {
        if (inc ~ /\.moc$|^moc_.*\.cpp$|^ui_.*\.h$/) next
        if (dir ~ /^(tests|bench)(\/|$)/ && (dir "/" inc) in header) next
        print "Klasörü yazılmamış başlık: " where > "/dev/stderr"; failed = 1; next
    }
    if (!(inc in named)) { print "Bulunamayan başlık: " where > "/dev/stderr"; failed = 1 }
}
END {
    if (failed) exit 1
    print "Bütün başlıklar klasörleriyle yazılmış."
}
' $files
