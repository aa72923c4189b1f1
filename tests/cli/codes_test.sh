#!/usr/bin/env bash
# Codes read back by a real decoder (zbarimg): each kind composed by
# ramidoku-cli, exported as a 300 dpi PNG and as a PDF rendered by pdftoppm;
# the same page as a reader that knows nothing of codes sees it (the picture
# copy only); a card of a QR code imposed on a sheet; name tags from a guest
# list, each with its guest's own QR code; and a refused content.
#
#   codes_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA
set -u
cli=${1:?usage: codes_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
mkdata=${2:?usage: codes_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
fail() { echo "FAIL: $*"; exit 1; }
for tool in zbarimg pdftoppm; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/setup installs zbar-tools and poppler-utils)"
done
work=$(mktemp -d /tmp/ramidoku-codes.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
home="$work/home"
"$mkdata" "$home" >/dev/null || fail "the program folder could not be staged"
run() { timeout 60 "$cli" --home "$home" "$@"; }
# What zbarimg reads from a picture, one "TYPE:DATA" line each, sorted.
decode() { zbarimg -q "$1" 2>/dev/null | sort; }

check() { # KIND CONTENT ZBAR-TYPE FRAME
    local kind=$1 content=$2 type=$3 frame=$4
    run compose --paper 10 --code "$kind" --content "$content" --frame "$frame" -o "$work/$kind.zed" >/dev/null ||
        fail "compose --code $kind failed"
    run export "$work/$kind.zed" --png "$work/$kind.png" --dpi 300 --pdf "$work/$kind.pdf" >/dev/null ||
        fail "export of the $kind page failed"
    local got
    got=$(decode "$work/$kind.png")
    [[ $got == "$type:$content" ]] || fail "$kind from the PNG reads \"$got\", not \"$type:$content\""
    pdftoppm -r 300 -png "$work/$kind.pdf" "$work/$kind-pdf" || fail "pdftoppm failed on the $kind page"
    got=$(decode "$work/$kind-pdf-1.png")
    [[ $got == "$type:$content" ]] || fail "$kind from the PDF reads \"$got\", not \"$type:$content\""
    echo "$kind: $content, from the PNG and the PDF"
}
check qr "https://example.jp/受付?番号=0012" QR-Code 400,400,2400,2400
check jan13 4901234567894 EAN-13 400,400,3400,1900
check code128 RAMIDOKU-0012 CODE-128 400,400,3800,1600
check nw7 A40156B Codabar 400,400,3000,1500

# The PDF draws codes as shapes, not as pictures.
pdfimages -list "$work/qr.pdf" 2>/dev/null | awk 'NR > 2' | grep -q . && fail "the QR code went into the PDF as a picture"

# A reader that knows nothing of codes: the item is a picture whose file is the
# copy in EnGazou, and that copy reads the same.
listing=$(run dump "$work/qr.zed") || fail "dump failed"
copy=$(ls "$home"/EnGazou/CODE_*.bmp | head -n 1)
[[ -n $copy ]] || fail "no copy of the code in EnGazou"
for c in "$home"/EnGazou/CODE_*.bmp; do
    [[ $(head -c 2 "$c") == BM ]] || fail "$c is not a bitmap"
done
qrcopy=$(for c in "$home"/EnGazou/CODE_*.bmp; do [[ $(decode "$c") == QR-Code:* ]] && echo "$c"; done | head -n 1)
[[ $(decode "$qrcopy") == "QR-Code:https://example.jp/受付?番号=0012" ]] || fail "the QR code's copy does not read back"
echo "$listing" | awk -F'\t' 'NR > 4 && $2 != "" { print $2 }' | grep -qx 12 || fail "the code is not a picture item: $listing"

# A copy a full disk left empty is written again whole; a picture folder that
# cannot be written fails the command with its message, and no document.
for c in "$home"/EnGazou/CODE_*.bmp; do : >"$c"; done
run compose --paper 10 --code qr --content "https://example.jp/受付?番号=0012" --frame 1000,1000,4000,4000 \
    -o "$work/again.zed" >/dev/null || fail "compose over an empty copy failed"
for c in "$home"/EnGazou/CODE_*.bmp; do
    [[ -s $c ]] || continue
    [[ $(decode "$c") == QR-Code:* ]] && rewritten=1
done
[[ -n ${rewritten:-} ]] || fail "the empty copy of the code was handed on as it was"
locked="$work/locked-home"
"$mkdata" "$locked" >/dev/null || fail "the second program folder could not be staged"
rm -rf "$locked/EnGazou" && : >"$locked/EnGazou"
err=$(timeout 60 "$cli" --home "$locked" compose --paper 10 --code qr --content "X-1" --frame 1000,1000,4000,4000 \
    -o "$work/nocopy.zed" 2>&1 >/dev/null)
status=$?
((status == 2)) || fail "a code without its picture exited $status"
[[ $err == *"コードの画像を「$locked/EnGazou」に書き込めませんでした。"* ]] || fail "the message: $err"
[[ ! -e $work/nocopy.zed ]] || fail "a document was written without its code's picture"

# A card of a QR code imposed on A4: every copy reads.
run compose --paper 0 --code qr --content "名刺-0012" --frame 3500,1500,7000,5000 -o "$work/card.zed" >/dev/null ||
    fail "compose of the card failed"
run impose "$work/card.zed" -o "$work/sheet.zed" --cut-lines none >/dev/null || fail "impose failed"
run export "$work/sheet.zed" --png "$work/sheet.png" --dpi 300 >/dev/null || fail "export of the sheet failed"
copies=$(decode "$work/sheet.png" | grep -c '^QR-Code:名刺-0012$')
((copies == 10)) || fail "$copies QR codes read on the sheet of ten cards"
echo "sheet: $copies cards, each QR code reads"

# Name tags from a guest list: the shipped 名札QR puts frame 3 (the guest's
# number) into its QR code.
printf '会社,氏名,受付番号\n株式会社ラミドク,山田太郎,R-0001\n東西印刷工業,佐藤花子,R-0002\n北原商店,鈴木一郎,R-0003\n' \
    >"$work/guests.csv"
run batch --list "$work/guests.csv" --template 名札QR --pdf "$work/tags.pdf" >/dev/null || fail "the batch failed"
pdftoppm -r 300 -png "$work/tags.pdf" "$work/tag" || fail "pdftoppm failed on the tags"
for n in 1 2 3; do
    got=$(decode "$work/tag-$n.png")
    [[ $got == "QR-Code:R-000$n" ]] || fail "tag $n reads \"$got\""
done
echo "tags: each guest's QR code holds the guest's number"

# A content the code cannot hold: the window's message, exit status 2, no document.
err=$(run compose --code jan13 --content 4901234567890 --frame 0,0,3000,1500 -o "$work/bad.zed" 2>&1 >/dev/null)
status=$?
((status == 2)) || fail "a wrong JAN exited $status"
[[ $err == *"正しい番号は「4901234567894」です。"* ]] || fail "the message does not name the right number: $err"
[[ ! -e $work/bad.zed ]] || fail "a refused code wrote a document"

echo "PASS: QR, JAN-13, Code 128 and NW-7 read back from PNG and PDF, the copy reads for other readers, cards and tags read"
exit 0
