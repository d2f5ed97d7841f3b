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
probe tree "$refusal" | grep -q $'\t本程序已经运行了，请勿重复运行！$' || fail "the refusal has the wrong text"
[ "$(probe windows | awk -F'\t' '$2 == "info"' | wc -l)" -ge 2 ] || fail "the second copy's sponsor window is not on screen"
ok=$(probe tree "$refusal" | awk -F'\t' '$2 == "Button" { print; exit }')
# shellcheck disable=SC2086
xdotool mousemove $(centre "$ok") click 1
wait_for 10 bash -c "! kill -0 $second_pid 2>/dev/null" || fail "the second copy did not end"
kill -0 "$first_pid" || fail "the first copy ended too"
[ "$(probe find VorlimV2.0)" = "$main" ] || fail "the first copy's window is gone"
note "second copy refused"

# The floating box stands in for the main window: topmost, layered at 200, resolution and position.
start_target 380 0 500 200
probe wait "clicktarget 0" 20 >/dev/null || fail "no click target"
click_control "$main" 开启悬浮框
box=$(probe wait '\u60ac\u6d6e\u6846' 10) || fail "the floating box did not appear"
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe info $main | grep -q '^visible=0'" \
  || fail "the main window stays visible"
info=$(probe info "$box")
echo "$info" | grep -q 'visible=1 topmost=1 layered=1 alpha=200 toolwindow=1' || fail "box is not topmost and layered: $info"
read -r bx by bw bh < <(echo "$info" | sed -E 's/.*rect=([-0-9]+) ([-0-9]+) ([0-9]+) ([0-9]+).*/\1 \2 \3 \4/')
# The box fills its labels after it appears: wait for the text instead of reading it once.
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe tree $box | grep -q \$'\\t屏幕解析度是1280 \\\\* 1024\$'" \
  || fail "no resolution line: $(probe tree "$box" | tr '\t\n' ' |')"
xdotool mousemove $((bx + bw - 20)) $((by + bh - 8))
px=$((bx + bw - 20)) py=$((by + bh - 8))
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe tree $box | grep -q \$'\\tX: $px Y: $py\$'" \
  || fail "the box's position label does not follow the pointer"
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
  read -r ix iy iw ih < <(probe tree "$box" | awk -F'\t' '$7 == "停止点击/解锁" { print $6; exit }')
  xdotool mousemove $((ix + iw + 24)) $((iy + ih / 2)) click 3
  wait_for 5 probe menu >/dev/null || fail "no popup menu"
  read -r mx my mw mh < <(probe menu)
  xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * $1 - 1) / 4))
  sleep 0.2
  xdotool click 1
}
choose_from_box_menu 1
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe info $main | grep -q '^visible=1'" \
  || fail "the menu did not bring the main window back"
probe info "$box" | grep -q '^visible=0' || fail "the box stays visible"
[ "$(child "$main" 开启悬浮框 | cut -f3)" = 0 ] || fail "the box option stays ticked"
note "back to the main window from the menu"

# The tray state: hidden window, an icon with the tip "Vorlim"; a double click brings the window back.
click_control "$main" 最小化到托盘
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe info $main | grep -q '^visible=0'" \
  || fail "the main window stays visible in the tray state"
tray=$(probe wait 'Wine System Tray' 10) || fail "no notification area"
icon=$(probe tree "$tray" | awk -F'\t' '$5 == "visible" { print; exit }')
[ -n "$icon" ] || fail "no tray icon"
# shellcheck disable=SC2086
xdotool mousemove $(centre "$icon")
sleep 0.3
xdotool mousemove_relative 1 1
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe windows | grep -q \$'\\tVorlim\$'" \
  || fail "the icon's tip is not \"Vorlim\""
note "tray icon with the tip Vorlim"
if [ -n "$shots" ]; then
  sleep 0.5
  import -window root -crop 320x120+0+0 "$shots/tray.png"
fi
# shellcheck disable=SC2086
xdotool mousemove $(centre "$icon") click --repeat 2 --delay 80 1
wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe info $main | grep -q '^visible=1'" \
  || fail "double-clicking the icon does not bring the window back"
[ "$(child "$main" 最小化到托盘 | cut -f3)" = 0 ] || fail "the tray option stays ticked"
icons_left() { probe tree "$tray" 2>/dev/null | awk -F'\t' '$5 == "visible"' | wc -l; }
wait_for 5 bash -c "$(declare -f probe icons_left); E2E_BUILD=$E2E_BUILD; tray=$tray; [ \$(icons_left) -eq 0 ]" \
  || fail "the tray icon stays after returning"
note "back from the tray"

# A lock adds the reminder's icon; after "退出" in the box's menu no icon of ours is left behind.
stop=$(centre "$(child "$main" 停止点击/解锁)")
read -r sx sy <<<"$stop"
type_into "$main" 1 "$sx"
type_into "$main" 2 "$sy"
lock=$(probe tree "$main" | awk -F'\t' '$2 == "VorlimImage" && $7 == "锁定到该坐标" { print; exit }')
# shellcheck disable=SC2086
xdotool mousemove $(centre "$lock") click 1
wait_for 5 bash -c "[ \"\$(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\\1 \\2/')\" = '$sx $sy' ]" \
  || fail "the lock did not hold the pointer on the stop button"
xdotool click 1  # the pointer is held on the stop button: this unlocks
tray=$(probe wait 'Wine System Tray' 10) || fail "no notification area for the reminder"
[ "$(icons_left)" -ge 1 ] || fail "the lock reminder added no icon"
click_control "$main" 开启悬浮框
probe wait '\u60ac\u6d6e\u6846' 10 >/dev/null || fail "the floating box did not come back"
choose_from_box_menu 2
wait_for 10 bash -c "! kill -0 $first_pid 2>/dev/null" || fail "\"退出\" did not end the program"
wait_for 5 bash -c "$(declare -f probe icons_left); E2E_BUILD=$E2E_BUILD; tray=$tray; [ \$(icons_left) -eq 0 ]" \
  || fail "icons are left in the notification area after the program ended"
note "ended from the box's menu, no icons left"
echo PASS
