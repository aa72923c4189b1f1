#!/usr/bin/env bash
# Pictures for the user guide, drawn by the program itself: a few pages are
# composed and exported with ramidoku-cli.
#
#   make_pictures.sh RAMIDOKU_CLI OUT_DIR
set -euo pipefail
cli=${1:?usage: make_pictures.sh RAMIDOKU_CLI OUT_DIR}
out=${2:?usage: make_pictures.sh RAMIDOKU_CLI OUT_DIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

page() { # NAME DPI COMPOSE-ARGS...
    local name=$1 dpi=$2
    shift 2
    "$cli" compose "$@" -o "$work/$name.zed" >/dev/null
    "$cli" export "$work/$name.zed" --png "$out/$name.png" --dpi "$dpi"
}

# Row 7 is ハガキ(横), 6 ハガキ(縦), 0 名刺(横); frames in layout units of a 640-pixel pane.
page nameplate 100 --paper 7 --frame 400,1800,9000,3200 --horizontal --font "ＭＳ 明朝" --bold \
    --text "株式会社ラミドク"
page vertical 100 --paper 6 --frame 800,500,3500,5900 --vertical --font "ＭＳ 明朝" \
    --text "$(printf '山田太郎\n花子')"
page card 200 --paper 0 --frame 600,1500,9500,3500 --horizontal --font "ＭＳ ゴシック" \
    --text "$(printf '株式会社ラミドク\n山田太郎')"
