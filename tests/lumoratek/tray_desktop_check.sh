#!/bin/bash
# The tray reader on a real X desktop: Xvfb with the wmsystemtray tray host.
# Checks that the icon appears in the tray, that a left click opens the
# viewer, that the tray menu's "Kapat" ends the program cleanly, and that
# without a tray the program says so and its viewer's own menu ends it.
#
# usage: tray_desktop_check.sh LUMORATEK MAKE_FOLDER [LIBRARY_FOLDER] [SCREENSHOT_DIR]
#   LIBRARY_FOLDER: a program folder with kitaplar.nd and OKU to read from;
#   when it has none, MAKE_FOLDER makes a small one.
# Exit 77 (skipped) when Xvfb, wmsystemtray, xdotool, xwininfo or import is missing.
set -u
exe=$1 make_folder=$2 library=${3:-} shots=${4:-}

for tool in Xvfb wmsystemtray xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/prog" "$work/config" "$work/run"
chmod 700 "$work/run"
if [ -n "$library" ] && [ -f "$library/kitaplar.nd" ] && [ -d "$library/OKU" ]; then
    cp -r "$library/kitaplar.nd" "$library/OKU" "$work/prog/"
else
    "$make_folder" "$work/prog" || fail "could not make the program folder"
fi
cp "$exe" "$work/prog/lumoratek"

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"

# Waits up to $1 seconds for a command to succeed.
wait_for() {
    local limit=$1; shift
    for _ in $(seq $((limit * 4))); do "$@" && return 0; sleep 0.25; done
    return 1
}
tree() { xwininfo -root -tree 2>/dev/null; }
# The program's windows as "W H X Y" (absolute position), one a line.
windows() {
    tree | grep '("lumoratek" "LumoraTek")' |
        sed -E 's/.* ([0-9]+)x([0-9]+)[+-][0-9-]+[+-][0-9-]+ +\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2 \3 \4/'
}
viewer() { windows | awk '$1 >= 300 && $2 >= 300' | head -1; }
viewer_open() { [ -n "$(viewer)" ]; }
# A popup menu or a message box: wider than the icon, lower than the viewer.
popup() { windows | awk -v lo="$1" -v hi="$2" '$1 > 60 && $2 >= lo && $2 < hi' | head -1; }
# Clicks the last entry of the open popup menu ("Kapat").
click_last_entry() {
    local w h x y
    read -r w h x y < <(popup 20 300)
    [ -n "${h:-}" ] || return 1
    xdotool mousemove $((x + 30)) $((y + h - 10)) click 1
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
shot() { if [ -n "$shots" ]; then mkdir -p "$shots" && import -window root "$shots/$1"; fi; }

wait_for 10 xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start"

# --- With a tray ---
wmsystemtray --non-wmaker -geometry +1100+20 >"$work/tray.log" 2>&1 &
trayhost=$!
pids+=($trayhost)
wait_for 30 sh -c 'xwininfo -root -tree | grep -q "\"wmsystemtray0\""' || { cat "$work/tray.log"; fail "no tray host"; }

"$work/prog/lumoratek" >"$work/tek.log" 2>&1 &
tek=$!
pids+=($tek)
# The icon is a window of the program embedded in the tray host's window.
in_tray() { tree | grep -A3 '"wmsystemtray0"' | grep -q '("lumoratek" "LumoraTek")'; }
wait_for 20 in_tray || { cat "$work/tek.log"; fail "the icon did not appear in the tray"; }
echo "ok: the icon is in the tray"
[ -f "$work/config/autostart/lumoratek.desktop" ] || fail "first run wrote no autostart entry"
echo "ok: first run entered the program in the autostart entries"

icon=$(tree | grep -A3 '"wmsystemtray0"' | grep '("lumoratek" "LumoraTek")' | awk '{print $NF}')
ix=$(echo "$icon" | cut -d+ -f2) iy=$(echo "$icon" | cut -d+ -f3)
xdotool mousemove $((ix + 10)) $((iy + 10)) click 1
wait_for 30 viewer_open || { cat "$work/tek.log"; fail "a left click did not open the viewer"; }
echo "ok: a left click opened the viewer"
sleep 3  # let the page render for the picture
shot viewer.png

# The right button pops up the tray menu; its last entry is "Kapat".
xdotool mousemove $((ix + 10)) $((iy + 10)) click 3
wait_for 10 click_last_entry || fail "the right button popped up no menu"
wait_for 15 ended "$tek" || fail "\"Kapat\" did not end the program"
wait "$tek"; code=$?
[ "$code" = 0 ] || { cat "$work/tek.log"; fail "the program ended with code $code"; }
echo "ok: \"Kapat\" in the tray menu ended the program cleanly"

# The session ending the program with a signal: it ends in order too.
"$work/prog/lumoratek" >"$work/tek-term.log" 2>&1 &
tek=$!
pids+=($tek)
wait_for 20 in_tray || fail "the icon did not appear again"
kill -TERM "$tek"
wait_for 15 ended "$tek" || fail "SIGTERM did not end the program"
wait "$tek"; code=$?
[ "$code" = 0 ] || fail "after SIGTERM the program ended with code $code"
in_tray && fail "the icon stayed in the tray"
echo "ok: SIGTERM (logoff) ended the program cleanly"

# --- Without a tray ---
kill "$trayhost"; wait "$trayhost" 2>/dev/null
wait_for 10 sh -c '! xwininfo -root -tree | grep -q "\"wmsystemtray0\""'
"$work/prog/lumoratek" >"$work/tek2.log" 2>&1 &
tek=$!
pids+=($tek)
message_open() { [ -n "$(popup 100 300)" ]; }
wait_for 30 message_open || { cat "$work/tek2.log"; fail "no message about the missing tray"; }
echo "ok: the missing tray is told"
shot notray-message.png
read -r bw bh bx by < <(popup 100 300)
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) key Return
wait_for 30 viewer_open || { cat "$work/tek2.log"; fail "without a tray the viewer did not open"; }
echo "ok: without a tray the viewer opened"
sleep 3
shot notray-viewer.png
# "Kapat" from the viewer's own menu bar: the menu's title sits at the window's top left.
read -r vw vh vx vy < <(viewer)
xdotool mousemove $((vx + 20)) $((vy + 8)) click 1
wait_for 10 click_last_entry || fail "the viewer's menu did not open"
wait_for 15 ended "$tek" || fail "\"Kapat\" in the viewer did not end the program"
wait "$tek"; code=$?
[ "$code" = 0 ] || { grep -v '^ ' "$work/tek2.log" | tail; fail "the program ended with code $code"; }
echo "ok: \"Kapat\" in the viewer's menu ended the program cleanly"
echo "1 passed, 0 failed"
