#!/usr/bin/env bash
# Double-clicking a document: `gio open FILE.zed` under Xvfb, as a file manager
# opens it, starts the installed ramidoku on it; a second document is handed to
# the window already running; a damaged one leaves the page as it was. What
# the window holds is read from its recovery copy (the page after every step,
# with the path of its document), which is what a user would get back.
#
#   open_document_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/xdg_session.sh" "$@"
command -v Xvfb >/dev/null && command -v gio >/dev/null || { echo "no Xvfb or gio"; exit 77; }

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup_steps+=('kill "$xvfb" 2>/dev/null')
read -r -t 20 display <&"$fd" || fail "Xvfb did not start"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

cli=ramidoku-cli
$cli compose --paper 7 --frame 400,1800,9000,3200 --horizontal --text "株式会社ラミドク" -o "$work/first.zed" >/dev/null
$cli compose --paper 6 --frame 800,500,3500,5900 --vertical --text "山田太郎" -o "$work/second.zed" >/dev/null
echo "not a document" > "$work/damaged.zed"
# The user data folder, where the recovery copy lies; with the XDG data folder
# the install's own, it is also where the shipped data lies.
data="$XDG_DATA_HOME/ramidoku"

# Waits until the window's page is the document at $1.
page_is() {
    for _ in $(seq 1 150); do
        [[ -f $data/recovery.path && $(cat "$data/recovery.path") == "$1" ]] && return 0
        sleep 0.2
    done
    return 1
}
# The desktop starts it by name, so it is known by its executable.
window_pids() {
    local p
    for p in $(pgrep -u "$(id -u)" -x ramidoku); do
        [[ $(readlink "/proc/$p/exe") == "$prefix/bin/ramidoku" ]] && echo "$p"
    done
}

gio open "$work/first.zed" 2>"$work/gio.log" || fail "gio open failed: $(cat "$work/gio.log")"
page_is "$work/first.zed" || { cat "$work/gio.log"; ls -la "$data"; window_pids; fail "the window did not open first.zed"; }
pid=$(window_pids)
cleanup_steps+=('[[ -n ${pid:-} ]] && kill $pid 2>/dev/null')
[[ $(wc -w <<<"$pid") == 1 ]] || fail "not one window: $pid"
[[ $($cli info "$data/recovery.zed" | tail -n 1) == 株式会社ラミドク ]] || fail "the page is not first.zed's"
echo "opened first.zed in window $pid"

gio open "$work/second.zed" || fail "gio open of the second document failed"
page_is "$work/second.zed" || fail "the running window did not take second.zed"
[[ $(window_pids) == "$pid" ]] || fail "a second window was started: $(window_pids)"
[[ $($cli info "$data/recovery.zed" | tail -n 1) == 山田太郎 ]] || fail "the page is not second.zed's"
echo "second.zed handed to window $pid"

gio open "$work/damaged.zed" || fail "gio open of the damaged file failed"
sleep 2
[[ $(window_pids) == "$pid" ]] || fail "the window did not survive the damaged file"
[[ $(cat "$data/recovery.path") == "$work/second.zed" ]] || fail "the damaged file replaced the page"
echo "damaged.zed refused, second.zed still on the page"
