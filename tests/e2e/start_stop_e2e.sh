#!/usr/bin/env bash
# Starting and stopping beside the buttons, against a target of another process that logs each input
# with its own time stamp: the start key held 1.2 s at 10 ms clicks while held and not 60 ms after its
# release; a side button of the mouse, captured on the hotkey field, starts a run; with the failsafe a
# 10 px move of the user's goes on clicking and a 100 px one stops within 300 ms.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

app_dir=$E2E_DIR/app
log=$E2E_DIR/target.log
# The time stamps of the presses after the first N, one a line.
press_times_after() { grep '^down left' "$log" | tail -n +$(($1 + 1)) | awk '{ print $5 }'; }
start_is() { control_is "$main" 开始点击 enabled "$1"; }
# The presses once they have stopped coming.
settled_presses() { settled 5 presses || fail "the presses did not settle"; }

mkdir -p "$app_dir"
printf '[RKHotKey]\r\nRKHotKey1Text=F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=0\r\n[Click]\r\nTrigger=Hold\r\n' \
  >"$app_dir/setting.ini"
open_hotkey_window 10 F9
tick_start_hotkey 1

start_input_log 700 100 300 300

#--- The start key held
before=$(presses)
xdotool keydown F9
sleep 1.2
xdotool keyup F9
expect 5 "the release did not stop" start_is enabled
settled_presses >/dev/null
held=$(($(presses) - before))
[ "$held" -gt 0 ] || fail "the held start key did not start"
released=$(grep '^keyup 120 ' "$log" | tail -1 | awk '{ print $3 }')
released=$(number "the key's release in the target's log" "${released:-none}")
first=$(press_times_after "$before" | head -1)
last=$(press_times_after "$before" | tail -1)
span=$((released - first))
# From the first click to the release, every 10 ms: none missing beyond a busy machine's, none extra.
[ "$span" -ge 1000 ] || fail "the first click came only $((1200 - span)) ms or more after the press"
[ "$held" -ge $((span / 20)) ] && [ "$held" -le $((span / 10 + 2)) ] ||
  fail "$held clicks in the $span ms from the first to the release"
[ $((last - released)) -le 60 ] || fail "a click came $((last - released)) ms after the release"
note "$held clicks in the $span ms held; the last $((last - released)) ms after the release, none later"

#--- A side button
field=$(edit_box "$form3" 1)
# shellcheck disable=SC2046
xdotool mousemove $(centre "$field") click 8
expect 5 "the side button was not captured" field_shows "$form3" 1 "鼠标侧键1"
tick_start_hotkey 0  # a new capture leaves the box ticked and the hotkey off: twice switches it on
tick_start_hotkey 1
xdotool mousemove 850 250
before=$(presses)
xdotool mousedown 8
expect 5 "the side button did not start a run" presses_at_least $((before + 10))
xdotool mouseup 8
expect 5 "the side button's release did not stop" start_is enabled
note "the side button started a run and its release stopped it"

#--- The failsafe
(cd "$app_dir" && exec wine vorlim.exe --trigger toggle --stop-on-move 30 --start >/dev/null 2>&1) ||
  fail "the running copy did not take the failsafe's command line"
expect 5 "the command line did not start" start_is disabled
before=$(presses)
xdotool mousemove_relative 10 0
moved=$(($(presses)))
expect 5 "the clicks did not go on after a 10 px move" presses_at_least $((moved + 30))
start_is disabled || fail "a 10 px move stopped the run"
# The release of a key just before the move marks its time in the target's log (the target has no
# line for a move).
xdotool key F8 mousemove_relative 0 100
expect 5 "a 100 px move did not stop" start_is enabled
settled_presses >/dev/null
far_move=$(grep '^keyup 119 ' "$log" | tail -1 | awk '{ print $3 }')
far_move=$(number "the key before the 100 px move in the target's log" "${far_move:-none}")
last=$(press_times_after "$before" | tail -1)
[ $((last - far_move)) -le 300 ] || fail "clicks went on $((last - far_move)) ms after the 100 px move"
note "a 10 px move went on clicking; the last click $((last - far_move)) ms after the 100 px move"
echo "PASS"
