#!/usr/bin/env bash
# A batch of three name tags printed through a real CUPS server onto a printer
# class of two CUPS-PDF queues: ramidoku-cli fills the shipped sample templates
# from a command file and queues every tag on the class; the three PDFs that
# arrive must carry each guest's company and name. Exit 77 (skipped) only when
# no cupsd can be started.
#
#   cups_batch_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA
set -u
cli=${1:?usage: cups_batch_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
mkdata=${2:?usage: cups_batch_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
queue="ramidoku-batch-$$"
source "$(dirname "$0")/cups_test_session.sh"

# A second queue writing into the same folder, and a class of the two.
second="$queue-2"
class="$queue-class"
timeout 30 lpadmin -p "$second" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o PageSize=A4 -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "lpadmin could not add the second queue"
timeout 30 lpadmin -p "$queue" -c "$class" 2>/dev/null || fail "lpadmin could not make the class"
timeout 30 lpadmin -p "$second" -c "$class" 2>/dev/null || fail "lpadmin could not add to the class"
# Jobs sent to the class take the class's options: the same renderer, so the
# text of the pages stays readable.
timeout 30 lpadmin -p "$class" -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "lpadmin could not set the class"
timeout 30 cupsenable "$class" && timeout 30 cupsaccept "$class" || fail "the class does not take jobs"

home="$work/home"
"$mkdata" "$home" || fail "the program folder could not be staged"
cat >"$work/Vevizu.txt" <<'TAGS'
T-1#1$名札横
|1|東西印刷工業
|2|山田太郎
|E|
T-2#1$名札縦
|1|北原商店
|2|佐藤花子
|E|
T-3#1$名札横
|1|南北造園
|2|鈴木一郎
|E|
TAGS

timeout 60 "$cli" --home "$home" batch "$work/Vevizu.txt" --printer "no-such-queue-$$" >/dev/null 2>&1 \
    && fail "a batch on a missing queue succeeded"
out=$(timeout 300 "$cli" --home "$home" batch "$work/Vevizu.txt" --printer "$class" 2>"$work/progress") \
    || { cat "$work/progress"; fail "the batch failed"; }
cat "$work/progress"
echo "$out"
grep -qx "2/3 T-2 名札縦" "$work/progress" || fail "no progress line for the second tag"
[[ $out == "3 tags (3 copies) printed on $class" ]] || fail "summary: $out"

pdfs=
for _ in $(seq 1 600); do
    if [[ -z $(timeout 5 lpstat -o 2>/dev/null) ]]; then
        pdfs=$(find "$work/out" -name '*.pdf' -size +0 | wc -l)
        ((pdfs >= 3)) && break
    fi
    sleep 0.2
done
((pdfs == 3)) || fail "$pdfs PDFs arrived, not 3"
all=
for pdf in "$work/out"/*.pdf; do
    all+=$(timeout 30 pdftotext "$pdf" - | tr -d ' \n\r\f')
    all+="|"
done
echo "text: $all"
for word in 東西印刷工業 山田太郎 北原商店 佐藤花子 南北造園 鈴木一郎; do
    [[ $all == *"$word"* ]] || fail "$word is not on any page"
done
echo "PASS: three tags filled and printed through a class of two CUPS-PDF queues"
exit 0
