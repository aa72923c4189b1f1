#!/usr/bin/env bash
# Printing as a sign shop meets it, against a real CUPS server:
# - a cutting machine's print-data file holds what its queue's driver makes
#   (CUPS's sample LaserJet driver, rastertohp: PCL), with the queue's options,
#   the user's kept ones and the command line's --option; a queue without a
#   driver keeps the PDF;
# - --option is checked against the queue's choices;
# - a queue that is stopped, refuses jobs or whose spool disk is full, and a
#   print service that is gone, are each told by name and reason within 10 s,
#   with exit status 2;
# - a batch run whose print service dies half-way says which tags went.
# Exit 77 (skipped) only when no cupsd can be started.
#
#   cups_device_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA
set -u
cli=${1:?usage: cups_device_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
mkdata=${2:?usage: cups_device_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
queue="ramidoku-device-$$"
source "$(dirname "$0")/cups_test_session.sh"

home="$work/home"
"$mkdata" "$home" || fail "the program folder could not be staged"
run() { timeout 60 "$cli" --home "$home" "$@"; }
# The print-data file a print reports.
dataof() { sed -n 's/^print data: //p' <<<"$1"; }

cutter="カッティング試験"
timeout 30 lpadmin -p "$cutter" -E -v file:/dev/null -m drv:///sample.drv/laserjet.ppd 2>/dev/null ||
    fail "lpadmin could not add the cutting queue with the LaserJet driver"
rawcutter="カッティング生データ"
timeout 30 lpadmin -p "$rawcutter" -E -v file:/dev/null -m raw 2>/dev/null || fail "lpadmin could not add a raw queue"
plain="$queue-plain"
timeout 30 lpadmin -p "$plain" -E -v file:/dev/null -m raw 2>/dev/null || fail "lpadmin could not add the plain queue"

doc="$work/page.zed"
run compose --paper 10 --frame 200,200,3800,1600 --font "ＭＳ 明朝" --text "株式会社ラミドク山田太郎" \
    -o "$doc" >/dev/null || fail "compose did not write the page"

# --- The driver's output -------------------------------------------------
out=$(run print "$doc" --printer "$cutter" --option PageSize=A4 --option Resolution=300dpi) ||
    fail "print on the cutter failed: $out"
echo "$out"
data=$(dataof "$out")
[[ -s $data ]] || fail "no print-data file: $out"
[[ $out == *"made by the driver: HP LaserJet Series PCL 4/5"* ]] || fail "the driver is not named: $out"
# PCL: a printer reset (ESC E) first, the A4 paper (ESC &l26A), 300 dpi raster.
[[ $(head -c 2 "$data" | od -An -c | tr -d ' ') == '033E' ]] || fail "the print data does not begin with ESC E"
grep -aq $'\e&l26A' "$data" || fail "the print data does not ask for A4 paper"
grep -aq $'\e\*t300R' "$data" || fail "the print data is not at 300 dpi"
# The raster is the page's: A4 at 300 dpi is 2480 x 3508 dots, less the
# printer's margins (ESC *r#S wide, ESC *r#T high); with its blank lines
# skipped, it is far smaller than the bare bitmap but not empty.
width=$(grep -ao $'\e\*r[0-9]*S' "$data" | head -n 1 | tr -dc 0-9)
rows=$(grep -ao $'\e\*r[0-9]*T' "$data" | head -n 1 | tr -dc 0-9)
size=$(stat -c %s "$data")
echo "raster: $width dots x $rows rows, $size bytes"
((width >= 2300 && width <= 2480)) || fail "the raster is $width dots wide, not an A4 width at 300 dpi"
((rows >= 3100 && rows <= 3508)) || fail "the raster has $rows rows, not an A4 length at 300 dpi"
((size > 2000 && size < 2480 * 3508 / 8)) || fail "the print data is $size bytes"
rm -f "$data"

# The choice this user keeps for the queue goes into the data; --option wins over it.
timeout 30 lpoptions -p "$cutter" -o Resolution=150dpi >/dev/null || fail "lpoptions could not keep a choice"
data=$(dataof "$(run print "$doc" --printer "$cutter")")
grep -aq $'\e\*t150R' "$data" || fail "the kept resolution did not reach the driver"
rm -f "$data"
data=$(dataof "$(run print "$doc" --printer "$cutter" --option Resolution=600dpi)")
grep -aq $'\e\*t600R' "$data" || fail "--option did not win over the kept resolution"
rm -f "$data"

# A queue without a driver keeps the PDF.
out=$(run print "$doc" --printer "$rawcutter") || fail "print on the raw cutter failed"
data=$(dataof "$out")
[[ $(head -c 4 "$data") == %PDF ]] || fail "the raw cutter's print data is not the PDF"
[[ $out == *"no driver: the PDF"* ]] || fail "the raw cutter does not say it keeps the PDF: $out"
rm -f "$data"

# The print data is the user's: where --print-data says, else a file of its own
# that the window's start-up sweep of its "ZEL*.tmp" work files leaves alone.
out=$(run print "$doc" --printer "$rawcutter" --print-data "$work/cut.prn") || fail "print --print-data failed: $out"
[[ $(dataof "$out") == "$work/cut.prn" && $(head -c 4 "$work/cut.prn") == %PDF ]] ||
    fail "--print-data was not where the data went: $out"
data=$(dataof "$(run print "$doc" --printer "$rawcutter")")
[[ $data == *.prn && -s $data ]] || fail "the print data is not a file of its own: $data"
rm -f "$data"

# A batch onto the cutter keeps every tag's print data, each file named.
printf 'C-1#1$名札横\n|1|東西印刷\n|2|山田太郎\n|E|\nC-2#1$名札横\n|1|北原商店\n|2|佐藤花子\n|E|\n' >"$work/cut.txt"
out=$(run batch "$work/cut.txt" --printer "$rawcutter" 2>/dev/null) || fail "the batch on the cutter failed: $out"
echo "$out"
mapfile -t datas < <(dataof "$out")
((${#datas[@]} == 2)) || fail "the batch named ${#datas[@]} print-data files for 2 tags: $out"
[[ ${datas[0]} != "${datas[1]}" && -s ${datas[0]} && -s ${datas[1]} ]] || fail "the tags' print data was not kept: $out"
pdftotext "${datas[1]}" - | grep -q 佐藤花子 || fail "the second tag's print data is not its own"
rm -f "${datas[@]}"

# --- Options checked against the queue -----------------------------------
err=$(run print "$doc" --printer "$cutter" --option Bogus=1 2>&1 >/dev/null)
(($? == 1)) || fail "an option the queue does not have was taken"
[[ $err == *"has no option Bogus; its options: PageSize, Resolution"* ]] || fail "unknown option: $err"
err=$(run print "$doc" --printer "$cutter" --option Resolution=1234dpi 2>&1 >/dev/null)
(($? == 1)) || fail "a choice the queue does not have was taken"
[[ $err == *"1234dpi is not a choice of Resolution on $cutter; the choices: 150dpi, 300dpi, 600dpi"* ]] ||
    fail "unknown choice: $err"
err=$(run print "$doc" --printer "$cutter" --option Resolution 2>&1 >/dev/null)
(($? == 1)) && [[ $err == *"--option needs NAME=VALUE"* ]] || fail "a malformed option: $err"

# --- Printers that fail ----------------------------------------------------
# Each within 10 s, exit 2, the queue named with the reason, nothing queued.
expect_failure() {
    local what=$1 message=$2
    shift 2
    local start=$SECONDS err status
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    echo "$what: $err"
    ((status == 2)) || fail "$what: exit status $status"
    ((SECONDS - start <= 10)) || fail "$what: took $((SECONDS - start)) s"
    [[ $err == *"$message"* ]] || fail "$what: the message does not say \"$message\""
    [[ $err == *"印刷は行われていません。"* ]] || fail "$what: the message does not say nothing was printed"
}
jobs_before=$(ls "$work/spool" | grep -c '^d' || true)
timeout 30 cupsdisable "$plain" || fail "cupsdisable failed"
expect_failure "stopped queue" "プリンター「$plain」は停止しています" run print "$doc" --printer "$plain"
timeout 30 cupsenable "$plain" && timeout 30 cupsreject -r "紙切れ" "$plain" || fail "cupsreject failed"
expect_failure "refusing queue" "プリンター「$plain」は印刷を受け付けていません（紙切れ）" run print "$doc" --printer "$plain"
timeout 30 cupsaccept "$plain" || fail "cupsaccept failed"
(($(ls "$work/spool" | grep -c '^d' || true) == jobs_before)) || fail "a failed print left a job in the queue"

# The spool disk full: a small file system over the spool, filled.
if mount -t tmpfs -o size=1m,mode=0710 tmpfs "$work/spool" 2>/dev/null; then
    chgrp lp "$work/spool"
    dd if=/dev/zero of="$work/spool/fill" bs=1k count=2048 2>/dev/null
    expect_failure "full spool" "印刷サービスのディスクに空きがないため、プリンター「$plain」に印刷できません" \
        run print "$doc" --printer "$plain"
    umount "$work/spool" || fail "the spool could not be unmounted"
else
    echo "no tmpfs can be mounted here: the full-spool case is left out"
fi

# --- A batch whose print service dies half-way ------------------------------
{
    for i in $(seq 1 30); do
        printf 'G-%d#1$名札横\n|1|株式会社%d\n|2|来客%d\n|E|\n' "$i" "$i" "$i"
    done
} >"$work/Vevizu.txt"
coproc BATCH { timeout 120 "$cli" --home "$home" batch "$work/Vevizu.txt" --printer "$plain" 2>&1; echo "exit=$?"; }
killed_at=
batch_out=
while IFS= read -r line <&"${BATCH[0]}"; do
    batch_out+="$line"$'\n'
    if [[ -z $killed_at && $line == 6/30* ]]; then
        kill "$(cat "$work/cupsd.pid")"
        killed_at=$SECONDS
    fi
    [[ $line == exit=* ]] && break
done
echo "$batch_out"
[[ -n $killed_at ]] || fail "the batch never reached its sixth tag"
((SECONDS - killed_at <= 10)) || fail "the batch took $((SECONDS - killed_at)) s after the print service died"
[[ $batch_out == *"exit=2"* ]] || fail "the batch did not exit with 2"
[[ $batch_out == *"印刷サービス（CUPS）に接続できないため、プリンター「$plain」に印刷できません"* ]] ||
    fail "the batch did not say the print service is gone"
printed=$(sed -n 's/^printed tags: 1-\([0-9]*\)$/\1/p' <<<"$batch_out")
[[ -n $printed ]] || fail "the batch did not say which tags were printed"
[[ $batch_out == *"not printed: $((printed + 1))-30"* ]] || fail "the batch did not say which tags were left"
# Every tag it calls printed reached the queue, and no other did.
sent=$(($(ls "$work/spool" | grep -c '^d' || true) - jobs_before))
((sent == printed)) || fail "the batch says $printed tags were printed; the queue took $sent"
((printed >= 5 && printed < 30)) || fail "$printed tags printed before the print service died at the sixth"

echo "PASS: the cutter's print data is the driver's PCL with the queue's and the job's options; a raw queue keeps the PDF; options are checked; stopped, refusing, full and gone printers are told within 10 s; a batch says which $printed tags went"
exit 0
