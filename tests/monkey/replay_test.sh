#!/usr/bin/env bash
# Replays one log of tests/monkey/findings/: the actions that once broke the
# window must now end with no finding.
#
#   replay_test.sh RAMIDOKU_MONKEY RAMIDOKU_MKDATA LOG
set -u
monkey=${1:?usage: replay_test.sh RAMIDOKU_MONKEY RAMIDOKU_MKDATA LOG}
mkdata=${2:?}
log=${3:?}
work=$(mktemp -d /tmp/ramidoku-replay.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
out=$(timeout 100 "$monkey" --work "$work/run" --mkdata "$mkdata" --replay "$log" --lenient 2>&1)
status=$?
echo "$out" | tail -n 5
((status == 0)) && [[ $out == *"no findings"* ]] || { echo "FAIL: the replay of $(basename "$log") ended with status $status"; exit 1; }
echo "PASS: $(basename "$log") replays without a finding"
