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
[ "$(field_text "$form3" 1)" = 无 ] || fail "a fresh field shows '$(field_text "$form3" 1)'"

capture "$form3" 1 ctrl+F5
wait_for 5 bash -c "$(declare -f probe edit_box field_text); E2E_BUILD=$E2E_BUILD; [ \"\$(field_text $form3 1)\" = 'Ctrl + F5' ]" \
  || fail "the first field shows '$(field_text "$form3" 1)', not 'Ctrl + F5'"
capture "$form3" 2 ctrl+F6
wait_for 5 bash -c "$(declare -f probe edit_box field_text); E2E_BUILD=$E2E_BUILD; [ \"\$(field_text $form3 2)\" = 'Ctrl + F6' ]" \
  || fail "the second field shows '$(field_text "$form3" 2)', not 'Ctrl + F6'"
note "captured Ctrl + F5 and Ctrl + F6"

for n in 1 2; do
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$(nth_child "$form3" 使其生效 $n)") click 1
  sleep 0.3
  [ "$(nth_child "$form3" 使其生效 $n | cut -f3)" = 1 ] || fail "switch $n is not ticked"
done
click_control "$form3" 保存设置
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; [ -z \"\$(probe find '$settings_title')\" ]" \
  || fail "saving did not hide the settings window"
note "switched on and saved"

[ -f "$ini" ] || fail "no setting.ini beside the program"
for expected in "RKHotKey1Text=Ctrl + F5" RKHotKey1KeyCode=116 RKHotKey1ModKeyCode=2 "RKHotKey2Text=Ctrl + F6" \
                RKHotKey2KeyCode=117 RKHotKey2ModKeyCode=2 RKHotKey3Text=无 RKHotKey3KeyCode=0 RKHotKey3ModKeyCode=0; do
  key=${expected%%=*}
  [ "$(ini_value "$ini" "$key")" = "${expected#*=}" ] || fail "setting.ini has $key='$(ini_value "$ini" "$key")'"
done
head -1 "$ini" | tr -d '\r' | grep -qx '\[RKHotKey\]' || fail "setting.ini does not start with [RKHotKey]"
tr -d '\r' <"$ini" | LC_ALL=C grep -qx $'RKHotKey3Text=\xce\xde' || fail "the empty field's text is not in code page 936"
note "setting.ini holds the three fields"

# The start hotkey with the click target in front.
type_into "$main" 3 100
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
xdotool mousemove 850 250 click 1
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; [ -n \"\$(probe find 'clicktarget 1')\" ]" \
  || fail "the target did not take the focusing click"
xdotool key ctrl+F5
wait_for 5 bash -c "$(declare -f probe child fail); E2E_BUILD=$E2E_BUILD; [ \"\$(child $main 开始点击 | cut -f4)\" = disabled ]" \
  || fail "the start hotkey did not start clicking"
sleep 1.5
running=$(target_clicks "$target")
[ "$running" -ge 8 ] || fail "only $running clicks arrived after the start hotkey"
note "the start hotkey clicks: $running clicks"

xdotool key ctrl+F6
wait_for 5 bash -c "$(declare -f probe child fail); E2E_BUILD=$E2E_BUILD; [ \"\$(child $main 开始点击 | cut -f4)\" = enabled ]" \
  || fail "the stop hotkey did not stop clicking"
stopped=$(target_clicks "$target")
sleep 1
[ "$(target_clicks "$target")" = "$stopped" ] || fail "clicks go on after the stop hotkey"
note "the stop hotkey stopped at $stopped clicks"

# Restart: close the main window, start again from the same folder.
click_control "$main" 指定坐标点击
xdotool key alt+F4
probe gone VorlimV2.0 20 || fail "the program did not close"
wait "$LAST_PID" 2>/dev/null || true
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not come back"

# Nothing is switched on until the settings window is opened and a box ticked.
type_into "$main" 3 100
xdotool mousemove 850 250 click 1
xdotool key ctrl+F5
sleep 1
[ "$(child "$main" 开始点击 | cut -f4)" = enabled ] || fail "a stored hotkey works before it is switched on"

click_control "$main" 设置热键
form3=$(probe wait "$settings_title" 10) || fail "the settings window did not open after the restart"
[ "$(field_text "$form3" 1)" = "Ctrl + F5" ] || fail "after the restart field 1 shows '$(field_text "$form3" 1)'"
[ "$(field_text "$form3" 2)" = "Ctrl + F6" ] || fail "after the restart field 2 shows '$(field_text "$form3" 2)'"
[ "$(field_text "$form3" 3)" = 无 ] || fail "after the restart field 3 shows '$(field_text "$form3" 3)'"
for n in 1 2 3; do
  [ "$(nth_child "$form3" 使其生效 $n | cut -f3)" = 0 ] || fail "switch $n is ticked after the restart"
done
note "after the restart: saved combinations, nothing switched on"
echo "PASS"
