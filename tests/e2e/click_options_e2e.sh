#!/usr/bin/env bash
# Click options: the start button's right-click menu changes the button (right clicks arrive in another
# window) and opens from the keyboard too; the options window saves, and after a restart it shows the
# saved values and a run stops by itself after the saved count. A second start with arguments drives
# the running copy, and a wrong value is refused with code 2.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

options_title='\u70b9\u51fb\u9009\u9879'  # 点击选项
app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini

menu_open() { probe menu >/dev/null || { echo "no menu"; return 1; }; }
menu_closed() { ! probe menu >/dev/null || { echo "a menu is open"; return 1; }; }
# right_click_start HWND KEYS...: opens the start button's menu with a right click and picks by keys.
right_click_start() {
  local main=$1
  shift
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$(child "$main" 开始点击)") click 3
  expect 5 "no menu on the start button" menu_open
  xdotool key "$@"
  expect 5 "the menu stays open" menu_closed
}
# clicks_since TARGET BEFORE N: the target has exactly N more clicks than BEFORE.
clicks_since() {
  local n
  n=$(target_clicks "$1") || { echo "$n"; return 1; }
  [ $((n - $2)) = "$3" ] || { echo "$((n - $2)) clicks"; return 1; }
}
since() { echo $(($(target_clicks "$1") - $2)); }

start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
[ ! -e "$ini" ] || fail "setting.ini exists before anything was saved"

# The menu: the second item is the right button.
right_click_start "$main" Down Down Return
expect 5 "the menu's choice is not kept" ini_has "$ini" Button Right
note "the menu chose the right button"

start_target 700 100 300 300 right
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
type_into "$main" 3 50
click_control "$main" 开始点击
xdotool mousemove 850 250
expect 10 "too few right clicks arrive at 50 ms" clicks_at_least "$target" 10
click_control "$main" 停止点击/解锁
expect 5 "the start button stays disabled after stopping" control_is "$main" 开始点击 enabled enabled
note "$(target_clicks "$target") right clicks arrived"

# The keyboard opens it too: Shift+F10 on the focused start button (the stop button, then back one).
xdotool key shift+Tab
expect 5 "the start button did not take the focus" has_focus "$(handle "$(child "$main" 开始点击)")"
xdotool key shift+F10
expect 5 "Shift+F10 on the start button opens no menu" menu_open
xdotool key Escape
expect 5 "Escape leaves the menu open" menu_closed

# The options window from the same menu (the second item after the three buttons), filled and saved.
right_click_start "$main" Down Down Down Down Down Return
window=$(probe wait "$options_title" 10) || fail "the options window did not open"
expect 5 "the count field does not show 0" field_shows "$window" 1 0
type_into "$window" 1 7
type_into "$window" 5 10
click_control "$window" 确定
probe gone "$options_title" 10 || fail "the options window stays open after 确定"
expect 5 "Count is not saved" ini_has "$ini" Count 7
expect 5 "HoldMs is not saved" ini_has "$ini" HoldMs 10
expect 5 "Button is lost" ini_has "$ini" Button Right
note "the options window saved Count=7 HoldMs=10"

# A restart keeps them.
probe close "$main"
probe gone VorlimV2.0 20 || fail "the program did not close"
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not come back"
right_click_start "$main" Down Down Down Down Down Return
window=$(probe wait "$options_title" 10) || fail "the options window did not open after the restart"
expect 5 "after the restart the count field is not 7" field_shows "$window" 1 7
expect 5 "after the restart the hold field is not 10" field_shows "$window" 5 10
click_control "$window" 取消
probe gone "$options_title" 10 || fail "the options window stays open after 取消"

before=$(target_clicks "$target")
type_into "$main" 3 300  # the pointer is on the target before the first tick
click_control "$main" 开始点击
xdotool mousemove 850 250
expect 10 "the run did not start" control_is "$main" 开始点击 enabled disabled
expect 10 "the run did not stop by itself" control_is "$main" 开始点击 enabled enabled
expect 5 "the run did not make 7 clicks" clicks_since "$target" "$before" 7
holds 1 "clicks go on after the run stopped by itself" since "$target" "$before"
note "after the restart a run made exactly 7 held right clicks and stopped"

# A second start hands its arguments over: start, stop, and a wrong value that changes nothing.
second() { (cd "$app_dir" && wine vorlim.exe "$@" 2>/dev/null); }
before=$(target_clicks "$target")
second --interval 30 --count 0 --start >/dev/null || fail "the hand-over to start failed"
expect 5 "the second start did not start clicking" control_is "$main" 开始点击 enabled disabled
expect 10 "the handed-over run makes too few clicks" clicks_at_least "$target" $((before + 10))
second --stop >/dev/null || fail "the hand-over to stop failed"
expect 5 "the second start did not stop clicking" control_is "$main" 开始点击 enabled enabled
status=0
message=$(cd "$app_dir" && wine vorlim.exe --interval 0 --start 2>&1 >/dev/null) || status=$?
[ $status = 2 ] || fail "a wrong value ends with $status, not 2"
[[ $message == *--interval* ]] || fail "the message does not name the option: $(flat "$message")"
holds 1 "a refused command line started clicking" control_is "$main" 开始点击 enabled enabled
expect 5 "a refused command line changed the frequency field" edit_shows "$main" 3 30
expect 5 "the command line's values were saved" ini_has "$ini" Count 7
note "the second start started and stopped the running copy; a wrong value was refused with code 2"
echo "PASS"
