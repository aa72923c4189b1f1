#!/usr/bin/env bash
# The installed ramidoku-cli, run from a throw-away install with an empty HOME,
# as a user who has just installed the package: it makes its program folder
# from the shipped data, composes a page, exports it and prints it to PDF.
#
#   installed_cli_test.sh BUILD_DIR
set -u
source "$(dirname "$0")/install_session.sh" "$@"
cli="$prefix/bin/ramidoku-cli"
[[ -x $cli ]] || fail "no ramidoku-cli in $prefix/bin"
[[ -d $prefix/share/ramidoku/TableStyleRef ]] || fail "no shipped data in share/ramidoku"
cd "$work"

"$cli" compose --paper 10 --frame 600,400,3400,4400 --vertical --font "ＭＳ 明朝" \
    --text "山田太郎" -o page.zed >/dev/null || fail "compose failed"
home="$HOME/.local/share/ramidoku/home"
[[ -d $home/TableStyleRef && -f $home/InitRef.zei && -f $home/LayoutData/名札定型/名札横.zed ]] ||
    fail "the program folder was not made from the shipped data"
[[ -w $home/InitRef.zei ]] || fail "the user cannot change their own settings"
[[ ! -e $home/help ]] || fail "the user guide was copied instead of read where it was shipped"

"$cli" export page.zed --pdf export.pdf --png page.png >/dev/null || fail "export failed"

# Each command loads only what it needs: reading a document Qt Core alone, a
# drawing (a PDF file too) no printing library; only print and batch onto a
# queue reach CUPS and Qt's printer engine.
# (A sanitizer build links every command into the executable: nothing to check.)
loaded() { LD_DEBUG=files "$cli" "$@" 2>&1 >/dev/null | awk '/file=.*needed by|calling init:/ {print}' ; }
if ! readelf -d "$cli" | grep -q "libQt6Gui"; then
    info_libs=$(loaded info page.zed)
    grep -q "libQt6Gui" <<<"$info_libs" && fail "info loads Qt Gui"
    export_libs=$(loaded export page.zed --pdf export.pdf)
    grep -q "libQt6Gui" <<<"$export_libs" || fail "export does not load its commands"
    grep -qE "libcups|libQt6PrintSupport|libQt6Widgets" <<<"$export_libs" && fail "export --pdf loads the printing libraries"
    print_libs=$(loaded print page.zed --printer PDF --output printed.pdf)
    grep -q "libQt6PrintSupport" <<<"$print_libs" || fail "print does not load the printer engine"
fi
"$cli" print page.zed --printer PDF --output printed.pdf >/dev/null || fail "print to PDF failed"
for pdf in export.pdf printed.pdf; do
    info=$(pdfinfo "$pdf") || fail "$pdf is not a PDF"
    [[ $(awk '/^Pages:/ {print $2}' <<<"$info") == 1 ]] || fail "$pdf has not one page"
    text=$(pdftotext "$pdf" - | tr -d ' \n\r\f')
    [[ $text == *山田太郎* ]] || fail "$pdf does not hold the wording (got: $text)"
done
echo "printed: $(pdfinfo printed.pdf | grep 'Page size')"

# What is read from the shipped data: a table style copied into the program
# folder, our own stock read in place, the sample templates of a batch run.
printf '品名,数量\nりんご,3\n' > list.csv
"$cli" compose --table list.csv --frame 200,300,4200,2000 --style 青の縞 -o table.zed >/dev/null ||
    fail "a shipped table style cannot be used"
"$cli" stock --search "A4 名刺 10面" 2>/dev/null | grep -q "91" || fail "our own stock is not found"
"$cli" batch "$home/LayoutData/名札定型/Vevizu.txt" --pdf tags.pdf >/dev/null 2>&1 ||
    fail "the sample batch cannot be printed"
[[ $(pdftotext tags.pdf - | tr -d ' \n\f') == *山田* ]] || fail "the sample tags are empty"

# --home and $RAMIDOKU_HOME still win over the installed program folder.
mkdir own
"$cli" --home "$work/own" compose --table list.csv --frame 200,300,4200,2000 --style 青の縞 -o t2.zed >/dev/null 2>&1 &&
    fail "--home was not used"
RAMIDOKU_HOME="$work/own" "$cli" compose --table list.csv --frame 200,300,4200,2000 --style 青の縞 -o t3.zed >/dev/null 2>&1 &&
    fail "RAMIDOKU_HOME was not used"
echo "installed ramidoku-cli: program folder made, page composed, exported and printed"
