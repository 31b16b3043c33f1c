#!/usr/bin/env bash
# Checks the direction of the libraries' links:
#   scripts/check-links.sh [BUILD]      the link graph of the build folder BUILD
#                                       (default build/), read with cmake --graphviz
#   scripts/check-links.sh --dot FILE   a graph already written by cmake --graphviz
# Each target belongs to the folder whose CMakeLists.txt makes it, and each
# folder to a layer below. A target may link targets of its own layer or of
# lower ones, never of a higher one, and the folders' links form no cycle.
# Fails, naming the links, on an upward link, a cycle or a target or folder
# this script does not place.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# The layers, lowest first: a folder, or with /* every folder under it.
layers='
common    common/*
parts     lumora/search lumora/hitpages lumora/notebook lumora/update lumora/help lumora/marks lumoratek/core
shell     lumora/mainwindow
windows   lumora/browser lumora/update/notice lumora/notebook/windows lumoratek/windows
programs  lumora lumoratek tools/* data desktop
tests     tests/* bench bench/*
'
dot=""
case "${1:-}" in
  --dot) dot=$2 ;;
  *)
    build=${1:-$top/build}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    dot="$work/links.dot"
    cmake -S "$top" -B "$build" --graphviz="$dot" >/dev/null
    ;;
esac

# Which folder makes which target, from the calls that make targets.
targets=$(
  cd "$top"
  find . -name CMakeLists.txt -not -path './build*' -not -path './.git/*' | sort | while read -r file; do
    folder=${file#./}
    folder=${folder%/CMakeLists.txt}
    sed -n 's/^[[:space:]]*\(add_executable\|add_library\|lumora_library\|lumora_test\|lumora_fuzz_target\)([[:space:]]*\([A-Za-z0-9_.+-]*\).*/\2/p' "$file" |
      while read -r name; do
        [ -z "$name" ] || echo "$name $folder"
      done
  done
)

# The links between the project's targets: "from to" a line.
links=$(sed -n 's#.*// \([^ ]*\) -> \([^ ]*\)$#\1 \2#p' "$dot")

awk -v layers="$layers" -v targets="$targets" '
function layerof(folder,   n, i, best, bestlen, p) {
    if (folder in exact) return exact[folder]
    best = -1; bestlen = -1
    for (p in under)
        if (index(folder "/", p "/") == 1 && folder != p && length(p) > bestlen) {
            best = under[p]; bestlen = length(p)
        }
    return best
}
function visit(f,   i, n, g, k) {
    state[f] = 1
    stack[++depth] = f
    n = split(out[f], next_, " ")
    for (i = 1; i <= n; i++) {
        g = next_[i]
        if (state[g] == 1) {
            line = g
            for (k = depth; k >= 1 && stack[k] != g; k--) line = stack[k] " -> " line
            print "Döngü: " g " -> " line > "/dev/stderr"
            failed = 1
        } else if (state[g] == 0) {
            visit(g)
            n = split(out[f], next_, " ")
        }
    }
    depth--
    state[f] = 2
}
BEGIN {
    n = split(layers, lines, "\n")
    rank = 0
    for (i = 1; i <= n; i++) {
        m = split(lines[i], w, " ")
        if (m == 0) continue
        name[++rank] = w[1]
        for (j = 2; j <= m; j++) {
            if (w[j] ~ /\/\*$/) under[substr(w[j], 1, length(w[j]) - 2)] = rank
            else exact[w[j]] = rank
        }
    }
    n = split(targets, lines, "\n")
    for (i = 1; i <= n; i++)
        if (split(lines[i], w, " ") == 2) folderof[w[1]] = w[2]
}
{
    from = $1; to = $2
    # Imported targets (Qt6::Core) and libraries named by their files.
    if (from ~ /::|\// || to ~ /::|\//) next
    for (k = 1; k <= 2; k++) {
        t = $k
        if (!(t in folderof)) {
            base = t
            sub(/_resources_[0-9]+$/, "", base)  # resources added to a library
            if (base in folderof) folderof[t] = folderof[base]
        }
        if (!(t in folderof)) {
            print "Bilinmeyen hedef: " t " (hangi klasörün olduğu bulunamadı)" > "/dev/stderr"
            failed = 1
            next
        }
    }
    ff = folderof[from]; ft = folderof[to]
    if (ff == ft) next
    lf = layerof(ff); lt = layerof(ft)
    if (lf < 0 || lt < 0) {
        print "Katmanı yazılmamış klasör: " (lf < 0 ? ff : ft) > "/dev/stderr"
        failed = 1
        next
    }
    if (lt > lf) {
        print "Yukarı bağlantı: " from " (" ff ", " name[lf] ") -> " to " (" ft ", " name[lt] ")" > "/dev/stderr"
        failed = 1
    }
    if (!((ff " " ft) in seen)) {
        seen[ff " " ft] = 1
        out[ff] = out[ff] " " ft
        folders[ff] = 1; folders[ft] = 1
    }
}
END {
    for (f in folders) if (state[f] == 0) visit(f)
    if (failed) exit 1
    print "Bağlantılar katmanlara uygun, döngü yok."
}
' <<<"$links"
