#!/usr/bin/env bash
# "启动时启用热键": with it stored, the saved hotkeys work from the start, with another program's window in
# front and the hotkey window never opened; that window opens with their boxes ticked and its close
# button only hides it, the hotkeys going on. Unticked on the start button's menu, the next start has
# none until the window is opened.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

settings_title='\u70ed\u952e\u8bbe\u7f6e'  # 热键设置
app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini
mkdir -p "$app_dir"
printf '[RKHotKey]\r\nOnAtStart=1\r\nRKHotKey1Text=Ctrl + F5\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\nRKHotKey2Text=Ctrl + F6\r\nRKHotKey2KeyCode=117\r\nRKHotKey2ModKeyCode=2\r\n' >"$ini"

# hotkeys_work MAIN TARGET: with the target in front, the start hotkey starts clicking and the stop one stops.
hotkeys_work() {
  xdotool mousemove 850 250 click 1
  expect 5 "the target is not in front" is_foreground "$2"
  xdotool key ctrl+F5
  expect 5 "the start hotkey did not start clicking" control_is "$1" 开始点击 enabled disabled
  xdotool key ctrl+F6
  expect 5 "the stop hotkey did not stop clicking" control_is "$1" 开始点击 enabled enabled
}

start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
type_into "$main" 3 100
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
hotkeys_work "$main" "$target"
note "the saved hotkeys work from the start"

click_control "$main" 设置热键
form3=$(probe wait "$settings_title" 10) || fail "the hotkey settings window did not open"
expect 5 "the start hotkey's box is not ticked" nth_checked "$form3" 使其生效 1 1
expect 5 "the stop hotkey's box is not ticked" nth_checked "$form3" 使其生效 2 1
expect 5 "the empty field's box is ticked" nth_checked "$form3" 使其生效 3 0
# The close button in the caption Wine draws, at the window's top right.
read -r x y w _ <<<"$(rect_of "$form3")"
xdotool mousemove $((x + w - 12)) $((y + 11)) click 1
expect 5 "the close button did not hide the window" is_visible "$form3" 0
hotkeys_work "$main" "$target"
note "closed with its close button, the window hid and the hotkeys go on"

# Unticked on the menu (its item after "设置热键..."), the next start has no hotkey.
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(child "$main" 开始点击)") click 3
expect 5 "no menu on the start button" probe menu
xdotool key Up Up Up Return  # from the bottom: the language, "关于...", then it
expect 5 "the menu's choice is not kept" ini_has "$ini" OnAtStart 0
probe close "$main"
probe gone VorlimV2.0 20 || fail "the program did not close"
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not come back"
type_into "$main" 3 100
start_hotkey_does_nothing "$main" "$target" "a saved hotkey works at start with the option off"
note "with the option off nothing is switched on at the start"
echo "PASS"
