#!/usr/bin/env bash
# A page printed through a real CUPS server: ramidoku-cli prints a composed
# Japanese page on a CUPS-PDF queue of a private cupsd, and the PDF that arrives
# must have the layout's paper and its wording. Exit 77 (skipped) only when no
# cupsd can be started.
#
#   cups_print_test.sh RAMIDOKU_CLI
set -u
cli=${1:?usage: cups_print_test.sh RAMIDOKU_CLI}
queue="ramidoku-test-$$"
source "$(dirname "$0")/cups_test_session.sh"

doc="$work/page.zed"
timeout 60 "$cli" compose --paper 10 --frame 200,200,3800,1600 --font "ＭＳ 明朝" \
    --text "株式会社ラミドク山田太郎" -o "$doc" >/dev/null || fail "compose did not write the page"

timeout 60 "$cli" print "$doc" --printer "no-such-queue-$$" >/dev/null 2>&1 && fail "printing on a missing queue succeeded"
timeout 120 "$cli" print "$doc" --printer "$queue" || fail "print failed"

pdf=
for _ in $(seq 1 300); do
    # Finished: the job has left the queue and its PDF is there.
    if [[ -z $(timeout 5 lpstat -o "$queue" 2>/dev/null) ]]; then
        pdf=$(find "$work/out" -name '*.pdf' -size +0 | head -n 1)
        [[ -n $pdf ]] && break
    fi
    sleep 0.2
done
[[ -n $pdf ]] || fail "no PDF arrived from the queue"
echo "arrived: $(basename "$pdf")"
[[ $(basename "$pdf") == *ZEL_PRINT* ]] || fail "the job is not called ZEL_PRINT"

info=$(timeout 30 pdfinfo "$pdf") || fail "pdfinfo cannot read the PDF"
echo "$info" | grep -E '^(Pages|Page size)'
[[ $(echo "$info" | awk '/^Pages:/ {print $2}') == 1 ]] || fail "not one page"
read -r wpt hpt < <(echo "$info" | awk '/^Page size:/ {print $3, $5}')
within() { awk -v pt="$1" -v mm="$2" 'BEGIN { d = pt * 25.4 / 72 - mm; exit !(d <= 1 && d >= -1) }'; }
within "$wpt" 210 && within "$hpt" 297 || fail "page is $wpt x $hpt pt, not 210 x 297 mm"

text=$(timeout 30 pdftotext "$pdf" - | tr -d ' \n\r\f')
echo "text: $text"
[[ $text == *株式会社ラミドク* && $text == *山田太郎* ]] || fail "the wording is not on the page"

# An A4 landscape page on the queue, whose paper is A4 portrait: the page is
# turned onto the paper, so the wording at its right edge is on the sheet.
wide="$work/wide.zed"
timeout 60 "$cli" compose --paper 17 --frame 7400,200,8900,700 --font "ＭＳ ゴシック" --size 25 \
    --text "右端営業所" -o "$wide" >/dev/null || fail "compose did not write the landscape page"
before=$(find "$work/out" -name '*.pdf' | wc -l)
timeout 120 "$cli" print "$wide" --printer "$queue" >/dev/null || fail "the landscape print failed"
pdf=
for _ in $(seq 1 300); do
    if [[ -z $(timeout 5 lpstat -o "$queue" 2>/dev/null) ]] && (($(find "$work/out" -name '*.pdf' | wc -l) > before)); then
        pdf=$(ls -t "$work"/out/*.pdf | head -n 1)
        break
    fi
    sleep 0.2
done
[[ -n $pdf ]] || fail "no PDF arrived for the landscape page"
info=$(timeout 30 pdfinfo "$pdf") || fail "pdfinfo cannot read the landscape PDF"
echo "$info" | grep -E '^(Page size|Page rot)'
read -r wpt hpt < <(echo "$info" | awk '/^Page size:/ {print $3, $5}')
# A4 either way round: the queue may turn the landscape page onto its portrait sheet.
{ within "$wpt" 297 && within "$hpt" 210; } || { within "$wpt" 210 && within "$hpt" 297; } ||
    fail "the landscape page arrived as $wpt x $hpt pt, not A4"
# The ink: every word of the wording inside the sheet (a page cut off at the
# portrait width loses the wording at the right edge).
bbox=$(timeout 30 pdftotext -bbox "$pdf" -) || fail "pdftotext cannot read the landscape PDF"
words=$(echo "$bbox" | grep -c '<word ')
((words > 0)) || fail "no wording on the landscape page"
echo "$bbox" | awk -F'"' '/<page / { w = $2; h = $4 }
    /<word / { if ($2 < 0 || $4 < 0 || $6 > w + 1 || $8 > h + 1) { bad = 1 } }
    END { exit bad }' || fail "wording runs off the landscape sheet: $(echo "$bbox" | grep -E '<page|<word')"
text=$(echo "$bbox" | sed -n 's/.*<word[^>]*>\(.*\)<\/word>.*/\1/p' | tr -d ' \n')
[[ $text == *右端営業所* ]] || fail "the wording at the right edge is missing: $text"

# A cutting machine (known by its description) keeps its print in the
# print-data file: nothing reaches the queue.
cutter="$queue-cutter"
timeout 30 lpadmin -p "$cutter" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "カッティング M1" 2>/dev/null || fail "lpadmin could not add the cutter queue"
before=$(find "$work/out" -name '*.pdf' | wc -l)
out=$(timeout 120 "$cli" print "$doc" --printer "$cutter") || fail "print on the cutter failed"
data=$(sed -n 's/^print data: //p' <<<"$out")
[[ $out == "print data: "* && -s $data ]] || fail "no print-data file: $out"
# Its queue's driver is CUPS-PDF's PostScript one: the data is PostScript.
[[ $(head -c 4 "$data") == %!PS ]] || fail "the print-data file holds no PostScript page: $(head -c 16 "$data")"
rm -f "$data"
sleep 1
[[ -z $(timeout 5 lpstat -o "$cutter" 2>/dev/null) ]] || fail "a job went to the cutter's queue"
(($(find "$work/out" -name '*.pdf' | wc -l) == before)) || fail "the cutter's print reached a queue"

echo "PASS: printed through CUPS at 210 x 297 mm with its wording, a landscape page turned onto the portrait queue; the cutter kept its print-data file"
exit 0
