#!/usr/bin/env bash
# Cutter data onto a raw CUPS queue: a cutting queue on a socket device receives
# exactly the bytes `cut -o` writes for the same page, and the print-data file
# keeps them; a queue with a driver is refused with nothing sent.
# Exit 77 (skipped) only when no cupsd can be started.
#
#   cups_cut_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA
set -u
cli=${1:?usage: cups_cut_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
mkdata=${2:?usage: cups_cut_test.sh RAMIDOKU_CLI RAMIDOKU_MKDATA}
queue="ramidoku-cut-$$"
source "$(dirname "$0")/cups_test_session.sh"

home="$work/home"
"$mkdata" "$home" || fail "the program folder could not be staged"
run() { timeout 60 "$cli" --home "$home" "$@"; }

# The cutter: a socket that keeps what it is sent.
received="$work/received.plt"
port_file="$work/port"
python3 - "$received" "$port_file" <<'PY' &
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(1)
open(sys.argv[2], "w").write(str(s.getsockname()[1]))
s.settimeout(60)
c, _ = s.accept()
with open(sys.argv[1] + ".part", "wb") as out:
    while True:
        b = c.recv(65536)
        if not b:
            break
        out.write(b)
c.close()
import os
os.rename(sys.argv[1] + ".part", sys.argv[1])
PY
listener=$!
for _ in $(seq 1 50); do [[ -s $port_file ]] && break; sleep 0.1; done
[[ -s $port_file ]] || fail "the cutter's socket did not open"

cutter="カッティング試験"
timeout 30 lpadmin -p "$cutter" -E -v "socket://127.0.0.1:$(cat "$port_file")" -m raw 2>/dev/null ||
    fail "lpadmin could not add the raw cutting queue"
driven="$queue-driven"
timeout 30 lpadmin -p "$driven" -E -v file:/dev/null -m drv:///sample.drv/laserjet.ppd 2>/dev/null ||
    fail "lpadmin could not add a queue with a driver"

doc="$work/page.zed"
run compose --paper 10 --frame 200,200,3800,1600 --font "ＭＳ 明朝" --bold --text "山田太郎" -o "$doc" >/dev/null ||
    fail "compose did not write the page"
run cut "$doc" -o "$work/file.plt" --weed-box 5 >/dev/null || fail "cut did not write the file"

out=$(run cut "$doc" --printer "$cutter" --weed-box 5) || fail "cut onto the queue failed: $out"
echo "$out"
data=$(sed -n 's/^print data: //p' <<<"$out")
[[ $out == *"job "*" on $cutter"* ]] || fail "no job was named: $out"
cmp "$data" "$work/file.plt" || fail "the print-data file differs from what cut -o writes"
for _ in $(seq 1 300); do [[ -e $received ]] && break; sleep 0.1; done
[[ -e $received ]] || fail "the cutter received nothing"
cmp "$received" "$work/file.plt" || fail "the cutter received other bytes than cut -o writes"
echo "the cutter received $(stat -c %s "$received") bytes, as written"
wait "$listener"

err=$(run cut "$doc" --printer "$driven" 2>&1 >/dev/null) && fail "a queue with a driver took cutter data"
[[ $err == *"has a driver"* ]] || fail "the refusal does not say why: $err"
[[ -z $(lpstat -o "$driven" 2>/dev/null) ]] || fail "a job went to the queue with a driver"
err=$(run cut "$doc" --printer "no-such-queue" 2>&1 >/dev/null)
(($? == 2)) || fail "a missing queue did not exit 2: $err"
echo "cutter data on a raw queue: as written; a driven or missing queue refused"
