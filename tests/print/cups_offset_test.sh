#!/usr/bin/env bash
# A printer offset kept for one queue moves what is printed on that queue and
# on no other: the same name tag (upright, and across, which the queue turns
# onto its upright A4) printed through a real CUPS server on two CUPS-PDF
# queues, with an offset of 1.5 mm right and 1.0 mm down kept for the first,
# lands 1.5 mm (4.25 pt) further right and 1.0 mm (2.83 pt) further down on the
# first queue's sheet than on the second's, read back with pdftotext -bbox;
# --offset 0,0
# prints it on the first queue where the second puts it. In a PDF file the
# tag moves only when the run asks (--offset). Exit 77 (skipped) only when no
# cupsd can be started.
#
#   cups_offset_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA
set -u
cli=${1:?usage: cups_offset_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
mkdata=${2:?usage: cups_offset_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
queue="ramidoku-offset-$$"
source "$(dirname "$0")/cups_test_session.sh"

second="$queue-2"
timeout 30 lpadmin -p "$second" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o PageSize=A4 -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "lpadmin could not add the second queue"

home="$work/home"
"$mkdata" "$home" || fail "the program folder could not be staged"
mkdir -p "$home/InitSetup"
printf '# offsets\n%s\t15\t10\t100\n' "$queue" >"$home/InitSetup/PrinterOffsets.txt"
tag() {
    printf 'T-1#1$%s\n|1|東西印刷工業\n|2|山田太郎\n|E|\n' "$1" >"$work/Vevizu.txt"
}

# The place of the name (山田太郎 across, or its first character 山 down the tag) on the page: "xMin yMin" in points.
placeOf() {
    timeout 30 pdftotext -bbox "$1" - | grep -E '>山[^<]*<' | head -1 |
        sed -E 's/.*xMin="([0-9.]+)" yMin="([0-9.]+)".*/\1 \2/'
}

# Prints the tag on queue $1 (with more options after it); the PDF that
# arrives is $arrived.
printOn() {
    local q=$1
    shift
    local before
    before=$(find "$work/out" -name '*.pdf' 2>/dev/null | sort)
    timeout 300 "$cli" --home "$home" batch "$work/Vevizu.txt" --printer "$q" "$@" >/dev/null 2>"$work/progress" \
        || { cat "$work/progress"; fail "the batch on $q failed"; }
    for _ in $(seq 1 600); do
        if [[ -z $(timeout 5 lpstat -o 2>/dev/null) ]]; then
            local now
            now=$(comm -13 <(echo "$before") <(find "$work/out" -name '*.pdf' -size +0 | sort) | head -1)
            [[ -n $now ]] && { arrived=$now; return; }
        fi
        sleep 0.2
    done
    fail "no PDF arrived from $q"
}

# "DX DY" of two places, and whether they are within 0.28 pt (0.1 mm) of X Y.
within() {
    awk -v a="$1" -v b="$2" -v x="$3" -v y="$4" 'BEGIN {
        split(a, p, " "); split(b, q, " "); dx = p[1] - q[1]; dy = p[2] - q[2];
        printf "moved %.2f pt right, %.2f pt down\n", dx, dy;
        exit !((dx - x) ^ 2 < 0.28 ^ 2 && (dy - y) ^ 2 < 0.28 ^ 2) }'
}

for template in 名札縦 名札横; do
    tag "$template"
    printOn "$queue"
    first=$(placeOf "$arrived")
    printOn "$second"
    other=$(placeOf "$arrived")
    printOn "$queue" --offset 0,0
    unset=$(placeOf "$arrived")
    [[ -n $first && -n $other && -n $unset ]] || fail "$template: 山 not found on a page ($first / $other / $unset)"
    echo "$template on $queue: $first; on $second: $other; on $queue with --offset 0,0: $unset"
    within "$first" "$other" 4.25 2.83 || fail "$template: the offset kept for $queue did not move it by 1.5 mm and 1.0 mm"
    within "$unset" "$other" 0 0 || fail "$template: --offset 0,0 did not print where the other queue does"
done
tag 名札縦

# A PDF file: not moved by the queue's offset, moved by the run's.
timeout 120 "$cli" --home "$home" batch "$work/Vevizu.txt" --pdf "$work/plain.pdf" >/dev/null 2>&1 || fail "batch --pdf failed"
timeout 120 "$cli" --home "$home" batch "$work/Vevizu.txt" --pdf "$work/moved.pdf" --offset 1.5,-2 >/dev/null 2>&1 \
    || fail "batch --pdf --offset failed"
within "$(placeOf "$work/moved.pdf")" "$(placeOf "$work/plain.pdf")" 4.25 -5.67 || fail "--offset did not move the PDF's tag"

# A line the program cannot read stops the print, named by file and line.
printf '%s\t15\tfifteen\t100\n' "$queue" >"$home/InitSetup/PrinterOffsets.txt"
err=$(timeout 60 "$cli" --home "$home" batch "$work/Vevizu.txt" --printer "$queue" 2>&1 >/dev/null)
status=$?
((status == 2)) || fail "a damaged offsets file gave exit $status"
[[ $err == *"PrinterOffsets.txt:1: $queue: an offset is a whole number of 0.1 mm"* ]] || fail "message: $err"
echo "PASS: the offset kept for one queue moves its prints, and no other queue's"
exit 0
