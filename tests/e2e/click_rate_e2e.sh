#!/usr/bin/env bash
# Clicking at 1 ms for 5 s: the clicks that reach another window, and the count label beside them.
#
# How many clicks a 1 ms clicker gets through depends on the machine at that moment, so the program is
# measured against a baseline taken in the same moments: a plain reference clicker (tools/refclicker)
# clicks into the same target at the same 1 ms deadlines, only while the pointer is on the target, with
# its clicks tagged. The target stamps every click with its input time and counts each source over the
# stretch both clicked in. Over that stretch of C ms:
#   - the reference gets at least 90 % of its C deadlines, or the comparison says nothing (the machine
#     could not give a plain thread 1 ms);
#   - the program gets at least 95 % of what the reference got: it keeps up with a plain clicker. Its
#     ticks run on its window thread, which a busy machine holds up beyond the 20 ms it makes up more
#     often than the reference's lone thread (up to 3 % of the clicks in a run with a CPU-bound process
#     per two cores); a clicker 10 % slow, or one that makes up nothing, falls below;
#   - the program gets no more than one click per ms of the stretch, plus the 20 ms of deadlines it may
#     make up behind a late tick (and 2 for the stamps' whole milliseconds).
# So it cannot pass by clicking at another rate, and a busy machine slows the baseline with the program.
# The two are separate processes, and a stall may hit one and not the other: a run that says nothing
# or where the program fell behind is made again, and the test fails when three runs in a row do.
#
# The label counts every tick, the target only the clicks that landed in it; the rest landed on our own
# windows while the pointer was on its way (the start button until the pointer reached the target, the
# stop button until the user's click there stopped the run), which never obey the program's own clicks.
# So the label is never below the clicks received, and never above one tick per ms of the time from
# pressing start to seeing the run stopped (plus the same 20 ms).
source "$(dirname "$0")/lib.sh" "$1"

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
type_into "$main" 3 1
start_at=$(centre "$(child "$main" 开始点击)")
stop_at=$(centre "$(child "$main" 停止点击/解锁)")

# The count label's number. It is empty until the first run: 0 then, unless `shown` is asked for.
label_count() {
  local text
  text=$(probe tree "$main" | awk -F'\t' '$7 ~ /^已点击的次数:/ { print $7; exit }')
  [ -n "$text" ] || [ "${1:-}" != shown ] || fail "no count label: $(probe tree "$main" | cut -f7 | flat)"
  text=${text#已点击的次数:}
  number "the count label" "${text:-0}"
}
# The target's figures: "program N of ALL reference M of ALL common MS".
stats() {
  local line
  line=$(probe tree "$target" | awk -F'\t' '$2 == "ClickStats" { print $7; exit }')
  [[ $line =~ ^program\ [0-9]+\ of\ [0-9]+\ reference\ [0-9]+\ of\ [0-9]+\ common\ ([0-9]+|none)$ ]] \
    || fail "the click target's figures read '$(flat "$line")'"
  echo "$line"
}

# One run: sets program, reference, common (the figures over the common stretch), program_all,
# label (for this run alone) and run_ms (pressing start to seeing it stopped).
run_once() {
  local label_before before t_on t_off ref_pid figures
  label_before=$(label_count)
  # A target of its own for each run, so the figures are this run's.
  [ -z "${target_pid:-}" ] || { kill "$target_pid"; wait "$target_pid" 2>/dev/null || true; }
  start_target 700 100 300 300
  target_pid=$!
  target=$(probe wait "clicktarget 0" 20) || fail "no click target"
  # The reference clicks only while the pointer is on the target; it is running before the start.
  rm -f "$E2E_DIR/reference"
  (exec wine "$E2E_BUILD/e2e-tools/refclicker.exe" 1 60 700 100 300 300 >"$E2E_DIR/reference" 2>/dev/null) &
  ref_pid=$!
  E2E_PIDS+=($ref_pid)
  expect 30 "the reference clicker did not start" grep -q ready "$E2E_DIR/reference"
  before=$(now_ms)
  # shellcheck disable=SC2086
  xdotool mousemove $start_at mousedown 1 mouseup 1 sleep 0.1 mousemove 850 250
  t_on=$(now_ms)
  sleep 5
  # shellcheck disable=SC2086
  xdotool mousemove $stop_at
  t_off=$(now_ms)
  # The click target has the foreground: under Wine, the click that brings our window back to the front
  # may only activate it, and a user clicks once more.
  xdotool click 1
  wait_for 2 control_is "$main" 开始点击 enabled enabled || xdotool click 1
  expect 10 "the clicks did not stop on the stop button" control_is "$main" 开始点击 enabled enabled
  run_ms=$(($(now_ms) - before))
  kill "$ref_pid" 2>/dev/null || true
  wait "$ref_pid" 2>/dev/null || true
  # The target may still be working through its input queue.
  settled 30 target_clicks "$target" >/dev/null || fail "the target's count does not settle"
  figures=$(stats)
  read -r _ program _ program_all _ reference _ _ _ common <<<"$figures"
  label=$(($(label_count shown) - label_before))
  note "over ${common} ms the program's clicks: $program, the reference's: $reference;" \
    "the program's in all: $program_all in $((t_off - t_on)) ms on the target; the label rose by $label in $run_ms ms"
}

conclusive() { [ "$common" != none ] && [ "$common" -ge 4000 ] && [ $((reference * 10)) -ge $((common * 9)) ]; }
kept_up() { [ $((program * 100)) -ge $((reference * 95)) ]; }
for attempt in 1 2 3; do
  run_once
  # Bounds no load can explain fail at once.
  [ "$common" = none ] || [ "$program" -le $((common + 22)) ] \
    || fail "the program made $program clicks in $common ms: faster than 1 ms"
  [ "$label" -ge "$program_all" ] || fail "the label (+$label) is below the clicks received ($program_all)"
  [ "$label" -le $((run_ms + 20)) ] || fail "the label rose by $label in $run_ms ms: more than one tick per ms"
  if ! conclusive; then
    note "the reference did not get 90 % of its deadlines over at least 4 s: the machine was too busy to compare"
  elif ! kept_up; then
    note "the program made $program clicks where a plain clicker made $reference (want at least 95 %)"
  else
    break
  fi
  [ "$attempt" -lt 3 ] || fail "in three tries the program never kept up with a plain clicker over 4 s (last: $program to $reference over $common ms)"
  note "once more"
done
holds 1 "clicks go on after stopping" target_clicks "$target"
echo "PASS"
