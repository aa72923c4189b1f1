#!/usr/bin/env bash
# A short monkey run as part of every test run: a fixed seed and a fixed
# number of actions, so that it does the same everywhere. A finding keeps its
# log in the build folder.
#
#   short_run_test.sh RAMIDOKU_MONKEY RAMIDOKU_MKDATA OUT_DIR
set -u
monkey=${1:?usage: short_run_test.sh RAMIDOKU_MONKEY RAMIDOKU_MKDATA OUT_DIR}
mkdata=${2:?}
out=${3:?}
mkdir -p "$out"
work=$(mktemp -d /tmp/ramidoku-monkey.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
asked=12000
result=$(timeout 250 "$monkey" --work "$work/run" --mkdata "$mkdata" --seed 4242 --actions "$asked" --seconds 240 \
    --log "$out/short-run.log" --findings "$out/findings" 2>"$out/short-run.err")
status=$?
echo "$result" | tail -n 1
((status == 0)) || { echo "FAIL: the short monkey run found something (status $status): $out/short-run.log"; tail -n 20 "$out/short-run.err"; exit 1; }
# A run the time cap cut short did not do what the test stands for.
done=$(echo "$result" | tail -n 1 | sed -n 's/^\([0-9,]*\) actions in .*/\1/p' | tr -d ,)
if [[ -z $done ]] || ((done < asked)); then
    echo "FAIL: the short monkey run did ${done:-no} of its $asked actions within its time"
    exit 1
fi
exit 0
