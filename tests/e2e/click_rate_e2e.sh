#!/usr/bin/env bash
# Clicking at 1 ms for 5 s: the clicks that reach another window, and the count label beside them.
#
# The run on the target is timed by the pointer: the clicks go wherever it is, so they land in the
# target from the moment it is moved there until it is moved onto the stop button, 5 s later, where
# the program's own next click presses that button. 5000 clicks is exact; the band of 4900 to 5100 is
# 2 %: the window is one bash sleep between two xdotool moves (a few ms either way), plus the deadlines
# the clock may pass over when a loaded machine wakes it late.
#
# The label counts every tick, the target only the clicks that landed in it. The difference is the
# ticks that clicked our own buttons while the pointer was on its way: on the start button until the
# xdotool command that pressed it had moved the pointer to the target (its duration is measured: at
# most one tick per millisecond of it; it leaves the button 100 ms to take the release first, or the
# button's capture of the pointer keeps the move from reaching the target), and on the stop button
# until a click there stopped the run (allowed 10). It can never be negative.
#
# The rate depends on the machine waking the clock on time; a run that a busy host spoiled is run once
# more, and the test fails only when both miss.
source "$(dirname "$0")/lib.sh" "$1"

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
type_into "$main" 3 1
start_at=$(centre "$(child "$main" 开始点击)")
stop_at=$(centre "$(child "$main" 停止点击/解锁)")

count() { probe text "$target" | awk '{ print $2 }'; }
label_count() { probe tree "$main" | awk -F'\t' '$7 ~ /^已点击的次数:/ { sub("已点击的次数:", "", $7); print $7 }'; }
enabled() { [ "$(child "$main" 开始点击 | cut -f4)" = enabled ]; }

# One run: sets received, label (both for this run alone) and travel.
run_once() {
  local received_before label_before before t0 t1 now
  received_before=$(count)
  label_before=$(label_count)
  label_before=${label_before:-0}
  before=$(date +%s%N)
  # shellcheck disable=SC2086
  xdotool mousemove $start_at mousedown 1 mouseup 1 sleep 0.1 mousemove 850 250
  t0=$(date +%s.%N)
  travel=$(( ($(date +%s%N) - before) / 1000000 ))
  sleep 5
  # shellcheck disable=SC2086
  xdotool mousemove $stop_at
  t1=$(date +%s.%N)
  wait_for 10 enabled || fail "the clicks did not stop on the stop button"
  # The target may still be working through its input queue.
  received=$(count)
  for _ in $(seq 1 20); do
    sleep 0.5
    now=$(count)
    [ "$now" = "$received" ] && break
    received=$now
  done
  label=$(label_count)
  [ -n "$label" ] || fail "no count label"
  received=$((received - received_before))
  label=$((label - label_before))
  note "$received clicks arrived in $(echo "$t1 - $t0" | bc -l) s; the label rose by $label; the start took $travel ms"
}

in_band() { [ "$received" -ge 4900 ] && [ "$received" -le 5100 ]; }
run_once
if ! in_band; then
  note "out of the band; once more"
  xdotool mousemove 850 250
  sleep 1
  run_once
fi
in_band || fail "$received clicks arrived in 5 s at 1 ms (want 4900 to 5100)"
extra=$((label - received))
[ "$extra" -ge 0 ] && [ "$extra" -le $((travel + 10)) ] \
  || fail "the label (+$label) does not agree with the clicks received ($received) and $travel ms of pointer travel"
total=$(count)
sleep 0.5
[ "$(count)" = "$total" ] || fail "clicks go on after stopping"
echo "PASS"
