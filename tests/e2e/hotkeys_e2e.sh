#!/usr/bin/env bash
# Global hotkeys: capture two combinations in the settings window, switch the first two on, save; then,
# with another window in front, the start hotkey clicks into it and the stop hotkey ends that. After a
# restart the fields show the saved combinations and nothing is switched on.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

settings_title='\u70ed\u952e\u8bbe\u7f6e'  # 热键设置
app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini

start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
click_control "$main" 设置热键
form3=$(probe wait "$settings_title" 10) || fail "the hotkey settings window did not open"
note "settings window $form3"
expect 5 "a fresh field is not empty" field_shows "$form3" 1 无

capture "$form3" 1 ctrl+F5
expect 5 "the first field does not show 'Ctrl + F5'" field_shows "$form3" 1 "Ctrl + F5"
capture "$form3" 2 ctrl+F6
expect 5 "the second field does not show 'Ctrl + F6'" field_shows "$form3" 2 "Ctrl + F6"
note "captured Ctrl + F5 and Ctrl + F6"

for n in 1 2; do
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$(nth_child "$form3" 使其生效 $n)") click 1
  expect 5 "switch $n is not ticked" nth_checked "$form3" 使其生效 $n 1
done
click_control "$form3" 保存设置
settings_hidden() { ! probe find "$settings_title"; }
expect 5 "saving did not hide the settings window" settings_hidden
note "switched on and saved"

for expected in "RKHotKey1Text=Ctrl + F5" RKHotKey1KeyCode=116 RKHotKey1ModKeyCode=2 "RKHotKey2Text=Ctrl + F6" \
                RKHotKey2KeyCode=117 RKHotKey2ModKeyCode=2 RKHotKey3Text=无 RKHotKey3KeyCode=0 RKHotKey3ModKeyCode=0; do
  expect 5 "setting.ini beside the program lacks $expected" ini_has "$ini" "${expected%%=*}" "${expected#*=}"
done
head -1 "$ini" | tr -d '\r' | grep -qx '\[RKHotKey\]' || fail "setting.ini does not start with [RKHotKey]"
tr -d '\r' <"$ini" | LC_ALL=C grep -qx $'RKHotKey3Text=\xce\xde' || fail "the empty field's text is not in code page 936"
note "setting.ini holds the three fields"

# The start hotkey with the click target in front.
type_into "$main" 3 100
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
xdotool mousemove 850 250 click 1
expect 5 "the target did not take the focusing click" clicks_at_least "$target" 1
expect 5 "the target is not in front" is_foreground "$target"
xdotool key ctrl+F5
expect 5 "the start hotkey did not start clicking" control_is "$main" 开始点击 enabled disabled
expect 10 "fewer than 8 clicks arrived after the start hotkey" clicks_at_least "$target" 8
note "the start hotkey clicks: $(target_clicks "$target") clicks"

xdotool key ctrl+F6
expect 5 "the stop hotkey did not stop clicking" control_is "$main" 开始点击 enabled enabled
stopped=$(settled 10 target_clicks "$target") || fail "the target's count does not settle"
holds 1 "clicks go on after the stop hotkey" target_clicks "$target"
note "the stop hotkey stopped at $stopped clicks"

# Restart: close the main window, start again from the same folder.
click_control "$main" 指定坐标点击
expect 5 "the main window is not in front" is_foreground "$main"
xdotool key alt+F4
probe gone VorlimV2.0 20 || fail "the program did not close"
wait "$LAST_PID" 2>/dev/null || true
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not come back"

# Nothing is switched on until the settings window is opened and a box ticked.
type_into "$main" 3 100
start_hotkey_does_nothing "$main" "$target" "a stored hotkey works before it is switched on"

click_control "$main" 设置热键
form3=$(probe wait "$settings_title" 10) || fail "the settings window did not open after the restart"
expect 5 "after the restart field 1 does not show 'Ctrl + F5'" field_shows "$form3" 1 "Ctrl + F5"
expect 5 "after the restart field 2 does not show 'Ctrl + F6'" field_shows "$form3" 2 "Ctrl + F6"
expect 5 "after the restart field 3 is not empty" field_shows "$form3" 3 无
for n in 1 2 3; do
  nth_checked "$form3" 使其生效 $n 0 >"$E2E_DIR/seen" || fail "switch $n is ticked after the restart: $(flat "$(cat "$E2E_DIR/seen")")"
done
note "after the restart: saved combinations, nothing switched on"
echo "PASS"
