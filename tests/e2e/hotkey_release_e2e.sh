#!/usr/bin/env bash
# The start hotkey pressed as people press it: Ctrl+F5 with Ctrl still held 400 ms after. Nothing is
# clicked while the finger is on Ctrl, so no click reaches the target as a Ctrl+click; clicking begins
# once Ctrl comes up, at the typed interval.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

app_dir=$E2E_DIR/app
log=$E2E_DIR/target.log

mkdir -p "$app_dir"
printf '[RKHotKey]\r\nRKHotKey1Text=Ctrl + F5\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n' >"$app_dir/setting.ini"
open_hotkey_window 20 "Ctrl + F5"
tick_start_hotkey 1

start_input_log 700 100 300 300
before=$(presses)

xdotool keydown ctrl key F5
expect 5 "the start hotkey did not start" control_is "$main" 开始点击 enabled disabled
sleep 0.4
held=$(presses)
xdotool keyup ctrl
released=$(now_ms)
[ "$held" -eq "$before" ] || fail "$((held - before)) clicks came while Ctrl was held"
expect 5 "no clicks followed the release of Ctrl" presses_at_least $((before + 10))
first_ms=$(($(now_ms) - released))
note "no click while Ctrl was held; 10 clicks within $first_ms ms of its release"
click_control "$main" 停止点击/解锁
expect 5 "the stop button did not stop" control_is "$main" 开始点击 enabled enabled
if grep '^down left' "$log" | tail -n +2 | grep -q ctrl; then
  fail "a click reached the target with Ctrl: $(flat "$(grep ctrl "$log" | head -3)")"
fi
note "no click carried Ctrl"
echo "PASS"
