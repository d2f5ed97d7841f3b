#!/usr/bin/env bash
# Click options: the start button's right-click menu changes the button (right clicks arrive in another
# window); the options window saves, and after a restart the window shows the saved values and a run
# stops by itself after the saved count. A second start with arguments drives the running copy.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

options_title='\u70b9\u51fb\u9009\u9879'  # 点击选项
app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini

# right_click_start HWND KEYS...: opens the start button's menu with a right click and picks by keys.
right_click_start() {
  local main=$1
  shift
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$(child "$main" 开始点击)") click 3
  wait_for 5 probe menu >/dev/null || fail "no menu on the start button"
  xdotool key "$@"
  wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; ! probe menu" >/dev/null || fail "the menu stays open"
}

start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
[ ! -e "$ini" ] || fail "setting.ini exists before anything was saved"

# The menu: the second item is the right button.
right_click_start "$main" Down Down Return
wait_for 5 bash -c "$(declare -f ini_value); [ \"\$(ini_value '$ini' Button)\" = Right ]" \
  || fail "the menu's choice is not kept (Button='$(ini_value "$ini" Button)')"
note "the menu chose the right button"

start_target 700 100 300 300 right
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
type_into "$main" 3 50
click_control "$main" 开始点击
xdotool mousemove 850 250
sleep 1.5
click_control "$main" 停止点击/解锁
received=$(target_clicks "$target")
[ "$received" -ge 10 ] || fail "only $received right clicks arrived in 1.5 s at 50 ms"
note "$received right clicks arrived"

# The keyboard opens it too: Shift+F10 on the focused start button (the stop button, then back one).
click_control "$main" 停止点击/解锁
xdotool key shift+Tab shift+F10
wait_for 5 probe menu >/dev/null || fail "Shift+F10 on the start button opens no menu"
xdotool key Escape
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; ! probe menu" >/dev/null || fail "Escape leaves the menu open"

# The options window from the same menu (its last item), filled and saved.
right_click_start "$main" Up Return
window=$(probe wait "$options_title" 10) || fail "the options window did not open"
[ "$(field_text "$window" 1)" = 0 ] || fail "the count field shows '$(field_text "$window" 1)'"
type_into "$window" 1 7
type_into "$window" 5 10
click_control "$window" 确定
probe gone "$options_title" 10 || fail "the options window stays open after 确定"
[ "$(ini_value "$ini" Count)" = 7 ] || fail "setting.ini has Count='$(ini_value "$ini" Count)'"
[ "$(ini_value "$ini" HoldMs)" = 10 ] || fail "setting.ini has HoldMs='$(ini_value "$ini" HoldMs)'"
[ "$(ini_value "$ini" Button)" = Right ] || fail "setting.ini has Button='$(ini_value "$ini" Button)'"
note "the options window saved Count=7 HoldMs=10"

# A restart keeps them.
probe close "$main"
probe gone VorlimV2.0 20 || fail "the program did not close"
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not come back"
right_click_start "$main" Up Return
window=$(probe wait "$options_title" 10) || fail "the options window did not open after the restart"
[ "$(field_text "$window" 1)" = 7 ] || fail "after the restart the count field shows '$(field_text "$window" 1)'"
[ "$(field_text "$window" 5)" = 10 ] || fail "after the restart the hold field shows '$(field_text "$window" 5)'"
click_control "$window" 取消
probe gone "$options_title" 10 || fail "the options window stays open after 取消"

before=$(target_clicks "$target")
type_into "$main" 3 300  # the pointer is on the target before the first tick
click_control "$main" 开始点击
xdotool mousemove 850 250
wait_for 10 bash -c "$(declare -f probe child fail); E2E_BUILD=$E2E_BUILD; [ \"\$(child $main 开始点击 | cut -f4)\" = enabled ]" \
  || fail "the run did not stop by itself"
sleep 0.5
[ $(($(target_clicks "$target") - before)) = 7 ] || fail "$(($(target_clicks "$target") - before)) clicks, not 7"
note "after the restart a run made exactly 7 held right clicks and stopped"

# A second start hands its arguments over: start, stop, and a wrong value that changes nothing.
second() { (cd "$app_dir" && wine vorlim.exe "$@" 2>/dev/null); }
before=$(target_clicks "$target")
second --interval 30 --count 0 --button right --start >/dev/null || fail "the hand-over to start failed"
wait_for 5 bash -c "$(declare -f probe child fail); E2E_BUILD=$E2E_BUILD; [ \"\$(child $main 开始点击 | cut -f4)\" = disabled ]" \
  || fail "the second start did not start clicking"
sleep 1
second --stop >/dev/null || fail "the hand-over to stop failed"
wait_for 5 bash -c "$(declare -f probe child fail); E2E_BUILD=$E2E_BUILD; [ \"\$(child $main 开始点击 | cut -f4)\" = enabled ]" \
  || fail "the second start did not stop clicking"
[ $(($(target_clicks "$target") - before)) -ge 10 ] || fail "the handed-over run made too few clicks"
status=0
message=$(second --interval 0 --start) || status=$?
[ $status = 2 ] || fail "a wrong value ends with $status, not 2"
echo "$message" | grep -q -- --interval || fail "the message does not name the option: $message"
sleep 0.5
[ "$(child "$main" 开始点击 | cut -f4)" = enabled ] || fail "a refused command line started clicking"
[ "$(edit_box "$main" 3 | cut -f7)" = 30 ] || fail "a refused command line changed the frequency field"
[ "$(ini_value "$ini" Count)" = 7 ] || fail "the command line's values were saved"
note "the second start started and stopped the running copy; a wrong value was refused with code 2"
echo "PASS"
