#!/usr/bin/env bash
# The main window: its controls, the live pointer position, clicking into another window, stopping,
# moving the pointer and locking it on a typed point.
source "$(dirname "$0")/lib.sh" "$1"

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
note "main window $main"
tree=$(probe tree "$main")
for caption in 开始点击 停止点击/解锁 移到该坐标 显示鼠标坐标 窗口置顶 最小化到托盘 开启悬浮框 双击模式 设置热键 指定坐标点击 鼠标点击频率 毫秒; do
  echo "$tree" | awk -F'\t' -v t="$caption" '$7 == t { found = 1 } END { exit !found }' || fail "caption '$caption' missing"
done
echo "$tree" | grep -q $'\t你的鼠标是 [0-9]* 键鼠标$' || fail "mouse-button line missing"
[ "$(child "$main" 显示鼠标坐标 | cut -f3)" = 1 ] || fail "the coordinate display is not ticked at start"

# The display follows the real pointer while it is over the window.
read -r mx my mw mh < <(probe info "$main" | sed -E 's/.*rect=([-0-9]+) ([-0-9]+) ([0-9]+) ([0-9]+).*/\1 \2 \3 \4/')
for point in "$((mx + 40)) $((my + 150))" "$((mx + 200)) $((my + 120))"; do
  # shellcheck disable=SC2086
  xdotool mousemove $point
  read -r px py <<<"$point"
  wait_for 5 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; probe tree $main | grep -q \$'\\tX: $px Y: $py\$'" \
    || fail "the position label does not show $px,$py"
done
note "the position label follows the pointer"

# Clicks at 100 ms arrive in another window under the cursor, and the count label rises.
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
type_into "$main" 3 100
click_control "$main" 开始点击
sleep 0.3
[ "$(child "$main" 开始点击 | cut -f4)" = disabled ] || fail "the start button stays enabled while clicking"
xdotool mousemove 850 250
sleep 2
received=$(probe text "$target" | awk '{ print $2 }')
[ "$received" -ge 10 ] || fail "only $received clicks arrived in 2 s at 100 ms"
note "$received clicks arrived"

click_control "$main" 停止点击/解锁
sleep 0.5
stopped=$(probe text "$target" | awk '{ print $2 }')
count=$(probe tree "$main" | awk -F'\t' '$7 ~ /^已点击的次数:/ { sub("已点击的次数:", "", $7); print $7 }')
[ -n "$count" ] || fail "no count label"
[ "$count" -ge "$stopped" ] || fail "the count label ($count) is below the clicks received ($stopped)"
sleep 1
[ "$(probe text "$target" | awk '{ print $2 }')" = "$stopped" ] || fail "clicks go on after stopping"
[ "$(child "$main" 开始点击 | cut -f4)" = enabled ] || fail "the start button stays disabled after stopping"
note "stopped at $count ticks ($stopped clicks received)"

# Move puts the real pointer on the typed point once.
type_into "$main" 1 150
type_into "$main" 2 160
click_control "$main" 移到该坐标
wait_for 5 bash -c "[ \"\$(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\\1 \\2/')\" = '150 160' ]" \
  || fail "the pointer is at $(pointer), not 150 160, after the move"
note "moved to 150 160"

# Lock keeps putting it back while the pointer is moved away.
type_into "$main" 1 880
type_into "$main" 2 300
lock=$(probe tree "$main" | awk -F'\t' '$2 == "VorlimImage" && $7 == "锁定到该坐标" { print; exit }')
[ -n "$lock" ] || fail "no lock picture"
# shellcheck disable=SC2086
xdotool mousemove $(centre "$lock") click 1
sleep 0.3
xdotool mousemove 760 150
wait_for 5 bash -c "[ \"\$(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\\1 \\2/')\" = '880 300' ]" \
  || fail "the lock did not bring the pointer back (at $(pointer))"
note "the lock holds the pointer on 880 300"

# Stop unlocks: press the stop button before the next lock tick comes.
stop_at=$(centre "$(child "$main" 停止点击/解锁)")
for attempt in 1 2 3 4 5; do
  # shellcheck disable=SC2086
  xdotool mousemove $stop_at click 1
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool mousemove 760 150
  sleep 0.3
  [ "$(pointer)" = "760 150" ] && break
done
[ "$(pointer)" = "760 150" ] || fail "the pointer is still locked after stopping"
note "unlocked"
echo "PASS"
