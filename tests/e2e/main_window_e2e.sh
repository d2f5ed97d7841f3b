#!/usr/bin/env bash
# The main window: its controls, the live pointer position, clicking into another window, stopping,
# moving the pointer and locking it on a typed point.
source "$(dirname "$0")/lib.sh" "$1"

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
note "main window $main"
for caption in 开始点击 停止点击/解锁 移到该坐标 显示鼠标坐标 窗口置顶 最小化到托盘 开启悬浮框 双击模式 设置热键 指定坐标点击 鼠标点击频率 毫秒; do
  expect 5 "caption '$caption' missing" has_text "$main" "$caption"
done
mouse_line() {
  probe tree "$main" | cut -f7 | grep -qx '你的鼠标是 [0-9]* 键鼠标' || { probe tree "$main" | cut -f7; return 1; }
}
expect 5 "mouse-button line missing" mouse_line
expect 5 "the coordinate display is not ticked at start" control_is "$main" 显示鼠标坐标 checked 1

# The display follows the real pointer while it is over the window.
rect=$(rect_of "$main") || fail "the main window has no rectangle"
read -r mx my mw mh <<<"$rect"
for point in "$((mx + 40)) $((my + 150))" "$((mx + 200)) $((my + 120))"; do
  # shellcheck disable=SC2086
  xdotool mousemove $point
  read -r px py <<<"$point"
  expect 5 "the position label does not show $px,$py" has_text "$main" "X: $px Y: $py"
done
note "the position label follows the pointer"

# Clicks at 100 ms arrive in another window under the cursor, and the count label rises.
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
type_into "$main" 3 100
click_control "$main" 开始点击
expect 5 "the start button stays enabled while clicking" control_is "$main" 开始点击 enabled disabled
xdotool mousemove 850 250
moved=$(now_ms)
expect 20 "fewer than 10 clicks arrived at 100 ms" clicks_at_least "$target" 10
note "10 clicks arrived in $(($(now_ms) - moved)) ms"

click_control "$main" 停止点击/解锁
expect 5 "the start button stays disabled after stopping" control_is "$main" 开始点击 enabled enabled
stopped=$(settled 10 target_clicks "$target") || fail "the target's count does not settle"
count=$(probe tree "$main" | awk -F'\t' '$7 ~ /^已点击的次数:/ { sub("已点击的次数:", "", $7); print $7; exit }')
count=$(number "the count label" "$count")
[ "$count" -ge "$stopped" ] || fail "the count label ($count) is below the clicks received ($stopped)"
holds 1 "clicks go on after stopping" target_clicks "$target"
note "stopped at $count ticks ($stopped clicks received)"

# Move puts the real pointer on the typed point once.
type_into "$main" 1 150
type_into "$main" 2 160
click_control "$main" 移到该坐标
expect 5 "the pointer is not on 150 160 after the move" pointer_at 150 160
note "moved to 150 160"

# Lock keeps putting it back while the pointer is moved away.
type_into "$main" 1 880
type_into "$main" 2 300
lock=$(probe tree "$main" | awk -F'\t' '$2 == "VorlimImage" && $7 == "锁定到该坐标" { print; exit }')
[ -n "$lock" ] || fail "no lock picture"
# shellcheck disable=SC2086
xdotool mousemove $(centre "$lock") click 1
# Once the lock holds, the pointer moved away comes back.
expect 5 "the lock did not take the pointer to 880 300" pointer_at 880 300
xdotool mousemove 760 150
expect 5 "the lock did not bring the pointer back" pointer_at 880 300
note "the lock holds the pointer on 880 300"

# Stop unlocks: press the stop button before the next lock tick comes.
# Unlocked means: moved away, the pointer stays there while the position label (whose timer runs
# beside the lock's) shows the new place, and half a second after.
stop_at=$(centre "$(child "$main" 停止点击/解锁)")
pointer_left() { ! pointer_at 760 150 >/dev/null; }
unlocked() {
  xdotool mousemove 760 150
  wait_for 5 has_text "$main" "X: 760 Y: 150" && ! wait_for 0.5 pointer_left && pointer_at 760 150
}
for attempt in 1 2 3 4 5; do
  # shellcheck disable=SC2086
  xdotool mousemove $stop_at click 1
  unlocked && break
  [ "$attempt" -lt 5 ] || fail "the pointer is still locked after stopping ($(pointer))"
done
note "unlocked"
echo "PASS"
