#!/usr/bin/env bash
# The Debian package as a user of a system install meets it:
#   test_package.sh SOURCEDIR
# builds it (scripts/package.sh, which also runs lintian), unpacks it into a
# throw-away root and starts the installed programs there as an unprivileged
# user with a fresh home. The user's program folder is made under
# $XDG_DATA_HOME/lumora; a note written there survives an upgrade whose
# library changed, the library is replaced and the user told once; nothing is
# ever written under the unpacked root. Exit 77 (skipped) without dpkg-buildpackage.
set -euo pipefail
src=$1
command -v dpkg-buildpackage >/dev/null || { echo "dpkg-buildpackage yok: atlandı"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "HATA: $*" >&2; exit 1; }

LUMORA_SKIP_DEPS=1 "$src/scripts/package.sh" "$work/deb"
deb=$(ls "$work"/deb/lumora_*.deb)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/lib/lumora/lumora ./usr/lib/lumora/lumoratek ./usr/lib/lumora/lumora-cli \
  ./usr/bin/lumora ./usr/bin/lumoratek ./usr/bin/lumora-cli \
  ./usr/share/lumora/kitaplar.nd ./usr/share/lumora/OKU/ND.htm ./usr/share/lumora/OKU/print.gif \
  ./usr/share/lumora/OKU/duaimages/gul.gif ./usr/share/applications/lumora.desktop \
  ./usr/share/applications/lumoratek.desktop ./usr/share/icons/hicolor/48x48/apps/lumora.png \
  ./usr/share/icons/hicolor/scalable/apps/lumoratek.svg ./usr/share/metainfo/lumora.metainfo.xml \
  ./usr/share/man/man1/lumora-cli.1.gz ./usr/share/man/man1/lumora.1.gz \
  ./usr/share/man/man1/lumoratek.1.gz ./usr/share/doc/lumora/copyright; do
  grep -q " $f\( \|$\)" <<<"$listing" || fail "pakette yok: $f"
done

# The user: nobody when run as root, else the caller (the root made read-only).
user=()
if [ "$(id -u)" -eq 0 ]; then
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
home="$work/ev"
mkdir -p "$home" "$work/calisma"
chmod 700 "$work/calisma"
if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$home" "$work/calisma"; fi
data="$home/.local/share"
folder="$data/lumora"
root="$work/kok"
programs="$root/usr/lib/lumora"

install_deb() {
  chmod -R u+w "$root" 2>/dev/null || true
  dpkg -x "$1" "$root"
  chmod -R a-w "$root"
}
snapshot() { find "$root" -printf '%P %y %s %T@ %m\n' | sort; }
as_user() {
  "${user[@]}" env -i HOME="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$work/calisma" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$@"
}
sql() { as_user sqlite3 "$@"; }
author() { sql "$folder/kitaplar.nd" "select Yazar from tbl_Yazar where YazarID=1"; }

# lumora-cli finds the user's folder itself once it asks the shared logic for
# it; until then the tray reader makes the folder and lumora-cli is given it.
cli_finds_folder=0
grep -q 'programfolder::prepare' "$src/tools/lumora-cli/main.cpp" && cli_finds_folder=1

# Starts the tray reader and ends it once `check` holds (or after 3 minutes).
tray_until() {
  local log="$work/lumoratek.log"
  as_user "$programs/lumoratek" >"$log" 2>&1 &
  local pid=$!
  for _ in $(seq 1800); do
    if "$@"; then break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$@" || { cat "$log" >&2; fail "lumoratek: beklenen olmadı: $*"; }
}
folder_made() { [ -f "$folder/.kurulum" ] && [ -f "$folder/Notlar/notlar.nd" ]; }
library_is() { [ "$(author 2>/dev/null)" = "$1" ]; }

# Runs lumora-cli tree as the user; stdout to $work/tree, stderr to $work/cli.err.
cli_tree() {
  as_user "$programs/lumora-cli" "$@" tree >"$work/tree" 2>"$work/cli.err" ||
    { cat "$work/cli.err" >&2; fail "lumora-cli tree başarısız"; }
}

install_deb "$deb"
before=$(snapshot)

# First start: the folder is made from the installed one.
if [ "$cli_finds_folder" = 1 ]; then
  cli_tree
  [ ! -s "$work/cli.err" ] || fail "ilk başlangıçta beklenmeyen ileti: $(cat "$work/cli.err")"
else
  tray_until folder_made
fi
folder_made || fail "kişisel program klasörü yapılmadı"
cmp "$root/usr/share/lumora/kitaplar.nd" "$folder/kitaplar.nd" || fail "kitaplık kopyalanmadı"
cmp "$root/usr/share/lumora/OKU/ND.htm" "$folder/OKU/ND.htm" || fail "sayfa klasörü kopyalanmadı"
cli_tree --folder "$folder"
head -1 "$work/tree" | grep -q $'^T0\tNurdemli' || fail "ağaç beklenen gibi değil: $(head -1 "$work/tree")"
[ "$(snapshot)" = "$before" ] || fail "kurulu ağaca yazıldı"

# The reader's note.
sql "$folder/Notlar/notlar.nd" \
  "insert into tbl_Notlar (NotTarihi, NotBaslik, NotIcerik) values ('2027-01-02', 'Deneme', 'Korunacak not')"

# An upgrade whose library changed: the same package with another author name.
mkdir "$work/yeni"
dpkg-deb -R "$deb" "$work/yeni"
sqlite3 "$work/yeni/usr/share/lumora/kitaplar.nd" \
  "update tbl_Yazar set Yazar='Nurdemli (yeni baskı)' where YazarID=1"
sed -i 's/^Version: .*/&+1/' "$work/yeni/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/yeni" "$work/yeni.deb" >/dev/null
install_deb "$work/yeni.deb"
before=$(snapshot)

if [ "$cli_finds_folder" = 1 ]; then
  cli_tree
  grep -q "Kitaplık güncellendi" "$work/cli.err" || fail "güncelleme bildirilmedi"
  grep -q $'^T0\tNurdemli (yeni baskı)' "$work/tree" || fail "yeni kitaplık okunmadı"
  cli_tree
  [ ! -s "$work/cli.err" ] || fail "bildirim ikinci kez verildi: $(cat "$work/cli.err")"
else
  tray_until library_is 'Nurdemli (yeni baskı)'
fi
library_is 'Nurdemli (yeni baskı)' || fail "kitaplık değiştirilmedi"
[ "$(sql "$folder/Notlar/notlar.nd" "select NotIcerik from tbl_Notlar")" = "Korunacak not" ] ||
  fail "not korunmadı"
[ "$(snapshot)" = "$before" ] || fail "kurulu ağaca yazıldı"
echo "Paket denemesi tamam (lumora-cli kendi klasörünü buluyor: $cli_finds_folder)"
