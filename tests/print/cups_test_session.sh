# Sourced by the end-to-end print tests: starts the private CUPS server with the
# CUPS-PDF queue "$queue" in a fresh work folder "$work", stops it at exit, and
# points the CUPS clients at it. Defines `fail MESSAGE`. Exits 77 (skipped) only
# when no cupsd can be started.
server="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/cups_test_server.sh"

fail() {
    echo "FAIL: $*"
    [[ -f $work/log/error_log ]] && grep -E '^[EW] ' "$work/log/error_log" | tail -20
    exit 1
}
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || { echo "FAIL: poppler-utils missing"; exit 1; }

work=$(mktemp -d /tmp/ramidoku-cups.XXXXXX) || exit 1
trap 'bash "$server" stop "$work" "$queue"' EXIT
trap 'exit 1' INT TERM

bash "$server" start "$work" "$queue"
status=$?
((status == 77)) && exit 77
((status == 0)) || fail "the private CUPS server did not start"
export CUPS_SERVER="$work/cups.sock"
export CUPS_SERVERROOT="$work/root"
export HOME="$work"
