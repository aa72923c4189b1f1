#!/usr/bin/env bash
# A private CUPS server for the tests: its own configuration, spool, logs and
# socket in DIR, so the machine's own print service plays no part, with one
# CUPS-PDF queue QUEUE (A4) whose PDFs land in DIR/out.
#
#   cups_test_server.sh start DIR QUEUE   exit 0 when up, 77 when no cupsd can run here
#   cups_test_server.sh stop DIR QUEUE    stops the server and removes its files
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock and CUPS_SERVERROOT=DIR/root
# (where root's print settings for each queue are kept).
set -u
cmd=${1:?usage: cups_test_server.sh start|stop DIR QUEUE}
dir=${2:?usage: cups_test_server.sh start|stop DIR QUEUE}
queue=${3:?usage: cups_test_server.sh start|stop DIR QUEUE}
# CUPS-PDF reads its settings from /etc/cups only; a file named for this queue
# alone sends its output into DIR and touches no other queue.
pdfconf="/etc/cups/cups-pdf-$queue.conf"

stop() {
    if [[ -f $dir/cupsd.pid ]]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null
            for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null
        fi
    fi
    rm -f "$pdfconf"
    rm -rf "$dir"
}

if [[ $cmd == stop ]]; then
    stop
    exit 0
fi
[[ $cmd == start ]] || { echo "unknown command $cmd" >&2; exit 2; }

skip() { echo "SKIP: $*" >&2; exit 77; }
cupsd_bin=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin_bin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
[[ -x $cupsd_bin ]] || skip "cupsd is not installed"
[[ -x $lpadmin_bin ]] || { echo "lpadmin is not installed (cups-client)" >&2; exit 1; }
# CUPS runs its backends as root only when the server runs as root, and CUPS-PDF
# refuses to run otherwise. Asked first: the backend is readable by root alone,
# so another user cannot even see that it is there.
((EUID == 0)) || skip "a private cupsd with the CUPS-PDF backend needs root"
[[ -x /usr/lib/cups/backend/cups-pdf ]] || { echo "the CUPS-PDF backend is not installed" >&2; exit 1; }

mkdir -p "$dir" && chmod 755 "$dir" || exit 1
mkdir -p "$dir"/{root/ppd,spool,cache,state,log,out}
mkdir -p -m 1777 "$dir/tmp"
cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
User lp
Group lp
FileDevice No
CONF
cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

# Detached from the caller, so that the caller's end does not wait on it; the
# pid file is how `stop` finds it again.
setsid "$cupsd_bin" -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
export CUPS_SERVER="$dir/cups.sock"
export CUPS_SERVERROOT="$dir/root"

up=
for _ in $(seq 1 100); do
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    if [[ -S $dir/cups.sock ]] && timeout 5 lpstat -r 2>/dev/null | grep -q "is running"; then
        up=1
        break
    fi
    sleep 0.2
done
if [[ -z $up ]]; then
    cat "$dir/log/cupsd.out" >&2 2>/dev/null
    stop
    skip "cupsd could not be started"
fi

cat >"$pdfconf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/spool/cups-pdf
Log $dir/log
Grp root
UserUMask 0022
CONF

# The cairo renderer keeps the text of the pages readable in the PDF that
# CUPS-PDF writes back.
if ! timeout 30 "$lpadmin_bin" -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -D "Ramidoku test PDF" -o PageSize=A4 -o pdftops-renderer-default=pdftocairo 2>/dev/null; then
    echo "lpadmin could not add the queue" >&2
    stop
    exit 1
fi
exit 0
