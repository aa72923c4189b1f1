#!/usr/bin/env bash
# The session of input_method_test.sh, run as the user who types.
#
#   input_method_session.sh WORK_DIR
set -u
work=$1
fail() { echo "FAIL: $*" >&2; [[ -f $work/fcitx5.log ]] && tail -n 20 "$work/fcitx5.log" >&2; exit 1; }
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1400x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&"$fd" || fail "Xvfb did not start"
export DISPLAY=":$display"

bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 | tr '\n' ' ') ||
    fail "no D-Bus session"
export DBUS_SESSION_BUS_ADDRESS=${bus%% *}
pids+=(${bus##* })

# One group: the keyboard while the input method is off, Mozc when it is on.
cat > "$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,clipboard >"$work/fcitx5.log" 2>&1 &
pids+=($!)
# Asked of the bus, not of fcitx5-remote: a call to fcitx5 before it owns its
# name would have the bus start a second one.
fcitx_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 1 100); do
    fcitx_up && break
    sleep 0.1
done
fcitx_up || fail "fcitx5 did not come up"

QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb "$work/usr/bin/ramidoku" >"$work/ramidoku.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --classname '^ramidoku$' | head -n 1)
[[ -n $window ]] || fail "the window did not open"
sleep 2
shot() { import -window root "$work/$1.png" 2>/dev/null || true; }

# The text tool and 縦書き first (the tool options at the top of the left
# column, the direction below the character settings), then the text pane at
# its bottom, with the input method on.
xdotool mousemove --window "$window" 120 597 click 1
sleep 0.3
xdotool mousemove --window "$window" 150 720 click 1
sleep 0.5
fcitx5-remote -o
for _ in $(seq 1 50); do
    [[ $(fcitx5-remote) == 2 ]] && break
    sleep 0.1
done
[[ $(fcitx5-remote) == 2 ]] || fail "Mozc is not on in the text pane"
xdotool type --delay 60 yamadatarou
sleep 0.5
xdotool key space
sleep 1.5
xdotool key Return
sleep 1
shot typed

fcitx5-remote -c
xdotool key ctrl+a ctrl+c
sleep 0.5
typed=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
echo "text pane: $typed"
[[ $typed == 山田太郎 ]] || fail "the text pane holds '$typed', not 山田太郎"

shot selected
# The wording selected (Ctrl+A above) goes into a frame of the text tool
# dragged on the layout pane.
xdotool mousemove --window "$window" 27 88 click 1
sleep 0.5
shot tool
xdotool mousemove --window "$window" 450 100 mousedown 1
xdotool mousemove --window "$window" 600 400
xdotool mousemove --window "$window" 750 700 mouseup 1
sleep 1.5
shot framed
copy="$XDG_DATA_HOME/ramidoku/recovery.zed"
[[ -f $copy ]] || fail "nothing was set on the page"
listing=$("$work/usr/bin/ramidoku-cli" dump "$copy")
echo "$listing"
# The item rows of the listing: number, kind, character, selected, x, y, w, h, vertical.
set_text=$(awk -F'\t' '$1 ~ /^ *[0-9]+$/ && $9 == 1 { printf "%s", $3 }' <<<"$listing")
[[ $set_text == 山田太郎 ]] || fail "the page holds '$set_text' set vertically, not 山田太郎"
"$work/usr/bin/ramidoku-cli" export "$copy" --pdf "$work/page.pdf" >/dev/null
[[ $(pdftotext "$work/page.pdf" - | tr -d ' \n\f') == *山*田*太*郎* ]] || fail "the page does not show 山田太郎"
echo "typed 山田太郎 through fcitx5 and Mozc, set in a frame"
