#!/usr/bin/env bash
# One copy only; the floating box and the tray state, and leaving the program from the box's menu.
source "$(dirname "$0")/lib.sh" "$1"
shots=${E2E_SHOTS:-}

start_program "$E2E_DIR/app"
first_pid=$LAST_PID
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"

# A second copy shows its refusal over its own sponsor window, ends after OK, and leaves the first alone.
start_program "$E2E_DIR/app"
second_pid=$LAST_PID
refusal=$(probe wait '\u8bf7\u52ff\u91cd\u590d\u8fd0\u884c' 30) || fail "no refusal from the second copy"
expect 5 "the refusal has the wrong text" has_text "$refusal" 本程序已经运行了，请勿重复运行！
two_sponsors() { probe windows | awk -F'\t' '$2 == "info" { n++ } END { print n + 0, "sponsor windows"; exit n < 2 }'; }
expect 10 "the second copy's sponsor window is not on screen" two_sponsors
ok=$(probe tree "$refusal" | awk -F'\t' '$2 == "Button" { print; exit }')
[ -n "$ok" ] || fail "the refusal has no button: $(probe tree "$refusal" | flat)"
# shellcheck disable=SC2086
xdotool mousemove $(centre "$ok") click 1
ended() { ! kill -0 "$1" 2>/dev/null; }
expect 10 "the second copy did not end" ended "$second_pid"
kill -0 "$first_pid" || fail "the first copy ended too"
[ "$(probe find VorlimV2.0)" = "$main" ] || fail "the first copy's window is gone"
note "second copy refused"

# The floating box stands in for the main window: topmost, layered at 200, resolution and position.
start_target 380 0 500 200
probe wait "clicktarget 0" 20 >/dev/null || fail "no click target"
click_control "$main" 开启悬浮框
box=$(probe wait '\u60ac\u6d6e\u6846' 10) || fail "the floating box did not appear"
expect 5 "the main window stays visible" is_visible "$main" 0
box_style() {
  local info
  info=$(probe info "$box") || { echo "the box is gone"; return 1; }
  [[ $info == *"visible=1 topmost=1 layered=1 alpha=200 toolwindow=1 "* ]] || { echo "$info"; return 1; }
}
expect 5 "box is not topmost and layered" box_style
rect=$(rect_of "$box") || fail "the box has no rectangle"
read -r bx by bw bh <<<"$rect"
# The box fills its labels after it appears: wait for the text instead of reading it once.
expect 5 "no resolution line" has_text "$box" "屏幕解析度是1280 * 1024"
xdotool mousemove $((bx + bw - 20)) $((by + bh - 8))
px=$((bx + bw - 20)) py=$((by + bh - 8))
expect 5 "the box's position label does not follow the pointer" has_text "$box" "X: $px Y: $py"
note "floating box at $bx,$by, topmost, alpha 200"
if [ -n "$shots" ]; then
  xdotool mousemove 1000 700
  sleep 0.5
  import -window root -crop 560x240+360+0 "$shots/floating-box.png"
fi

# Its menu, from a right click on its background, goes back to the main window with the box unticked.
# Right click on the box's background, then the item (1 or 2) of its two-item popup menu.
choose_from_box_menu() {
  # Background: right of the stop picture, below the labels.
  local ix iy iw ih mx my mw mh
  read -r ix iy iw ih <<<"$(line_rect "$(child "$box" 停止点击/解锁)")"
  xdotool mousemove $((ix + iw + 24)) $((iy + ih / 2)) click 3
  expect 5 "no popup menu" probe menu
  [[ $SEEN =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "the menu's rectangle reads '$(flat "$SEEN")'"
  read -r mx my mw mh <<<"$SEEN"
  xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * $1 - 1) / 4))
  sleep 0.2
  xdotool click 1
}
choose_from_box_menu 1
expect 5 "the menu did not bring the main window back" is_visible "$main" 1
expect 5 "the box stays visible" is_visible "$box" 0
expect 5 "the box option stays ticked" control_is "$main" 开启悬浮框 checked 0
note "back to the main window from the menu"

# The tray state: hidden window, an icon with the tip "Vorlim"; a double click brings the window back.
click_control "$main" 最小化到托盘
expect 5 "the main window stays visible in the tray state" is_visible "$main" 0
tray=$(probe wait 'Wine System Tray' 10) || fail "no notification area"
first_icon() { probe tree "$tray" | awk -F'\t' '$5 == "visible" { print; found = 1; exit } END { exit !found }'; }
expect 5 "no tray icon" first_icon
icon=$SEEN
# shellcheck disable=SC2086
xdotool mousemove $(centre "$icon")
sleep 0.3
xdotool mousemove_relative 1 1
tip_shown() { probe windows | cut -f2 | grep -qx Vorlim || { probe windows | cut -f2; return 1; }; }
expect 5 "the icon's tip is not \"Vorlim\"" tip_shown
note "tray icon with the tip Vorlim"
if [ -n "$shots" ]; then
  sleep 0.5
  import -window root -crop 320x120+0+0 "$shots/tray.png"
fi
# shellcheck disable=SC2086
xdotool mousemove $(centre "$icon") click --repeat 2 --delay 80 1
expect 5 "double-clicking the icon does not bring the window back" is_visible "$main" 1
expect 5 "the tray option stays ticked" control_is "$main" 最小化到托盘 checked 0
icons_left() { probe tree "$tray" 2>/dev/null | awk -F'\t' '$5 == "visible"' | wc -l; }
no_icons() { local n; n=$(icons_left); [ "$n" -eq 0 ] || { echo "$n icons"; return 1; }; }
expect 5 "the tray icon stays after returning" no_icons
note "back from the tray"

# A lock adds the reminder's icon; after "退出" in the box's menu no icon of ours is left behind.
stop=$(centre "$(child "$main" 停止点击/解锁)")
read -r sx sy <<<"$stop"
type_into "$main" 1 "$sx"
type_into "$main" 2 "$sy"
lock=$(probe tree "$main" | awk -F'\t' '$2 == "VorlimImage" && $7 == "锁定到该坐标" { print; exit }')
# shellcheck disable=SC2086
xdotool mousemove $(centre "$lock") click 1
expect 5 "the lock did not hold the pointer on the stop button" pointer_at "$sx" "$sy"
xdotool click 1  # the pointer is held on the stop button: this unlocks
tray=$(probe wait 'Wine System Tray' 10) || fail "no notification area for the reminder"
some_icon() { local n; n=$(icons_left); [ "$n" -ge 1 ] || { echo "$n icons"; return 1; }; }
expect 5 "the lock reminder added no icon" some_icon
click_control "$main" 开启悬浮框
probe wait '\u60ac\u6d6e\u6846' 10 >/dev/null || fail "the floating box did not come back"
choose_from_box_menu 2
expect 10 "\"退出\" did not end the program" ended "$first_pid"
expect 5 "icons are left in the notification area after the program ended" no_icons
note "ended from the box's menu, no icons left"
echo PASS
