#!/usr/bin/env bash
# A held press cut short by every way of stopping or quitting. With the middle button held 900 ms of
# each 1000 ms (from setting.ini), a run is stopped while a press is down: by the stop button, the stop
# hotkey, a second start's --stop, closing the main window, closing the floating box, the box's "退出",
# and --stop followed by closing. Each time no button stays down anywhere, nothing is pressed after
# the stop, and where the pointer stayed on the target the target saw a release for every press.
#
# A watcher reads the system-wide button state every millisecond. It sees a release at once, a press up
# to about 50 ms late (Wine keeps a button's up state that long in each thread). A press starts after
# the release before it, so one let go less than 900 ms after that release was let go by the stop. A
# stop that came between two presses, or at a press's very end, shows nothing of that: the way is
# tried again, three times at most.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

app_dir=$E2E_DIR/app
mkdir -p "$app_dir"
hold_ms=900
printf '%s\r\n' '[Click]' Button=Middle HoldMs=$hold_ms \
  '[RKHotKey]' 'RKHotKey1Text=Ctrl + F5' RKHotKey1KeyCode=116 RKHotKey1ModKeyCode=2 \
  'RKHotKey2Text=Ctrl + F6' RKHotKey2KeyCode=117 RKHotKey2ModKeyCode=2 \
  'RKHotKey3Text=Ctrl + F7' RKHotKey3KeyCode=118 RKHotKey3ModKeyCode=2 >"$app_dir/setting.ini"
box_title='\u60ac\u6d6e\u6846'  # 悬浮框
# A hold's timer may fire a millisecond early, and the watcher sees a release a millisecond or two late.
cut_short_ms=$((hold_ms - 20))

(exec wine "$E2E_BUILD/e2e-tools/presstarget.exe" 20 700 300 250 >/dev/null 2>&1) &
E2E_PIDS+=($!)
target=$(probe wait "presstarget left 0/0 right 0/0 middle 0/0 x 0/0" 20) || fail "no press target"
on_target="170 825"

# The target's middle presses and releases, "P R".
middle_counts() {
  local title
  title=$(probe text "$target") || fail "the press target is gone"
  [[ $title =~ ^presstarget\ left\ [0-9]+/[0-9]+\ right\ [0-9]+/[0-9]+\ middle\ ([0-9]+)/([0-9]+)\ x\ [0-9]+/[0-9]+$ ]] ||
    fail "the press target's title is '$(flat "$title")'"
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}
all_up() {
  local state
  state=$(probe buttons) || fail "probe cannot read the buttons"
  [ "$state" = "left=0 right=0 middle=0" ] || { echo "$state"; return 1; }
}

# The watcher's log, as the middle button's changes: "MS 1" pressed, "MS 0" let go (the first line is
# the state it started with).
watch_buttons() {
  log=$E2E_DIR/buttons.log
  : >"$log"
  (exec wine "$E2E_BUILD/e2e-tools/probe.exe" buttons-log 120 >"$log" 2>/dev/null) &
  watcher=$!
  E2E_PIDS+=($!)
  expect 20 "the button watcher did not start" test -s "$log"
}
stop_watching() {
  kill "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
}
middle_changes() { awk '{ m = substr($4, 8); if (NR == 1 || m != last) print $1, m; last = m }' "$log"; }
last_change() { middle_changes | tail -1; }
# pressed_since MS: the middle button's last change, after MS, pressed it.
pressed_since() {
  local at state
  read -r at state <<<"$(last_change)"
  if [ "$state" != 1 ] || [ "$at" -le "$1" ]; then
    echo "last change: $at $state"
    return 1
  fi
}
# presses_held N: the watcher has seen N presses or more, and the middle button is down now.
presses_held() {
  local n at state
  n=$(middle_changes | awk 'NR > 1 && $2 == 1' | wc -l)
  read -r at state <<<"$(last_change)"
  if [ "$n" -lt "$1" ] || [ "$state" != 1 ]; then
    echo "$n presses, middle=$state"
    return 1
  fi
}
# How long the first press the watcher saw was held.
first_hold() {
  middle_changes | awk 'NR > 1 && $2 == 1 && d == "" { d = $1; next } d != "" && $2 == 0 { print $1 - d; exit }'
}

second() { (cd "$app_dir" && wine vorlim.exe "$@" 2>/dev/null); }
ended() { ! kill -0 "$app_pid" 2>/dev/null || { echo "the program still runs"; return 1; }; }
stopped() { control_is "$main" 开始点击 enabled enabled; }

launch() {
  start_program "$app_dir"
  app_pid=$LAST_PID
  main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
  type_into "$main" 3 1000
  stop_at=$(centre "$(child "$main" 停止点击/解锁)")
  box=""
}
running() { kill -0 "${app_pid:-0}" 2>/dev/null || launch; }
# The start button used: the main window's, or the floating box's once it stands in for the window.
from_main() {
  running
  start_in=$main
}
from_box() {
  running
  if [ -z "$box" ]; then
    click_control "$main" 开启悬浮框
    box=$(probe wait "$box_title" 10) || fail "the floating box did not appear"
  fi
  start_in=$box
}

# What must stand still once a stop has been answered.
state() { echo "$(probe buttons) | target $(middle_counts) | $(last_change)"; }

# cut_after MS: "R D U N" for the first release after MS: the release before its press (or the watcher's
# start), when its press was seen to go down, when it was let go, and how many changes of the middle
# button came after it.
cut_after() {
  middle_changes | awk -v t0="$1" '
    u != "" { n++; next }
    $2 == 1 { d = $1; rp = r; next }
    $1 > t0 && d != "" { u = $1; next }
    { r = $1 }
    END { if (u == "") exit 1; print rp, d, u, n + 0 }'
}

# mid_hold WHAT START STOP SIGN [READY]: starts clicking with START's start button (from_main or
# from_box), the pointer then on the target, lets one press be held to its end and waits for the next
# to be down (then runs READY, which may wait for another), runs the function STOP and waits for SIGN
# (stopped or ended), the program's answer. Then no button is down and nothing more is pressed for
# 1.5 s; where the pointer stayed on the target, the target saw the presses the watcher saw and a
# release for each. Once the stop cut a press short, nothing may be pressed after it. Tried again
# while the stop came too late to cut a press short.
mid_hold() {
  local what=$1 start=$2 stop=$3 sign=$4 ready=${5:-} try counts pressed released presses releases on_it t0 cut
  local before down up later held seen
  for try in 1 2 3; do
    $start
    counts=$(middle_counts)
    read -r pressed released <<<"$counts"
    watch_buttons
    [ "$(head -1 "$log" | cut -d' ' -f2-)" = "left=0 right=0 middle=0" ] ||
      fail "$what: a button is down before the start: $(head -1 "$log")"
    click_control "$start_in" 开始点击
    # shellcheck disable=SC2086
    xdotool mousemove $on_target
    expect 10 "$what: no press is held" presses_held 1
    expect 5 "$what: no second press" presses_held 2
    # Seen late at most by some tens of ms: shorter, it was a click, not a held press.
    held=$(number "$what: the first press's hold" "$(first_hold)")
    [ "$held" -ge $((hold_ms * 2 / 3)) ] ||
      fail "$what: the first press was held $held ms, not the $hold_ms ms of setting.ini"
    [ -z "$ready" ] || $ready
    t0=$(now_ms)
    $stop
    expect 10 "$what: the program did not answer the stop" "$sign"
    expect 5 "$what: a button stays down after the stop" all_up
    on_it=0
    [ "$(pointer)" != "$on_target" ] || on_it=1
    # shellcheck disable=SC2086
    [ $on_it = 1 ] || xdotool mousemove $on_target
    holds 1.5 "$what: a press came after the stop" state
    stop_watching
    # None when the stop came between two presses.
    cut=$(cut_after "$t0") || cut="0 0 0 0"
    read -r before down up later <<<"$cut"
    if [ $on_it = 1 ]; then
      counts=$(middle_counts)
      read -r presses releases <<<"$counts"
      presses=$((presses - pressed)) releases=$((releases - released))
      seen=$(middle_changes | awk 'NR > 1 && $2 == 1' | wc -l)
      [ $presses = "$seen" ] || fail "$what: the target saw $presses presses, the watcher $seen"
      [ $presses = $releases ] || fail "$what: the target saw $presses presses and $releases releases"
    fi
    # The time after the stop was asked takes in, for a command run under Wine, that command's start.
    if [ "$up" != 0 ] && [ $((up - before)) -lt $cut_short_ms ]; then
      [ "$later" = 0 ] ||
        fail "$what: the middle button changed $later times after the stop let it go: $(flat "$(middle_changes)")"
      note "$what: let go $((up - t0)) ms after the stop was asked, held about $((up - down)) ms$([ $on_it = 0 ] ||
        echo "; the target saw as many releases as presses ($presses)")"
      return 0
    fi
    if [ "$up" = 0 ]; then
      note "$what, try $try: the stop came between two presses"
    else
      note "$what, try $try: the press was let go $((up - before)) ms after the release before it, not cut short"
    fi
  done
  fail "$what: in three tries no press was cut short by the stop"
}

# The stop hotkey, stored beforehand, switched on in the settings window.
launch
click_control "$main" 设置热键
form3=$(probe wait '\u70ed\u952e\u8bbe\u7f6e' 10) || fail "the hotkey settings window did not open"
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(nth_child "$form3" 使其生效 2)") click 1
expect 5 "the stop hotkey's switch is not ticked" nth_checked "$form3" 使其生效 2 1
click_control "$form3" 保存设置
settings_hidden() { ! probe find '\u70ed\u952e\u8bbe\u7f6e' >/dev/null; }
expect 5 "saving did not hide the settings window" settings_hidden

# shellcheck disable=SC2086
by_stop_button() { xdotool mousemove $stop_at click 1; }
by_hotkey() { xdotool key ctrl+F6; }
by_second_stop() { second --stop >/dev/null || fail "the hand-over to stop failed"; }
by_closing_main() { probe close "$main" || fail "the main window cannot be asked to close"; }
by_closing_box() { probe close "$box" || fail "the floating box cannot be asked to close"; }
# The box's menu opens on its background, right of the stop picture; "退出" is the second of two items.
open_box_menu() {
  local ix iy iw ih mx my mw mh at
  read -r ix iy iw ih <<<"$(line_rect "$(child "$box" 停止点击/解锁)")"
  xdotool mousemove $((ix + iw + 24)) $((iy + ih / 2)) click 3
  expect 5 "no popup menu on the box" probe menu
  [[ $SEEN =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "the menu's rectangle reads '$(flat "$SEEN")'"
  read -r mx my mw mh <<<"$SEEN"
  xdotool mousemove $((mx + mw / 2)) $((my + mh * 3 / 4))
  # The press to cut: one made while the menu is open.
  at=$(now_ms)
  expect 5 "no press while the box's menu is open" pressed_since "$at"
}
by_exit_item() { xdotool click 1; }
by_stop_then_close() {
  by_second_stop
  expect 10 "--stop did not stop" stopped
  expect 5 "a button stays down after --stop" all_up
  probe close "$main" || fail "the main window cannot be asked to close"
}

mid_hold "the stop button" from_main by_stop_button stopped
mid_hold "the stop hotkey" from_main by_hotkey stopped
mid_hold "a second start's --stop" from_main by_second_stop stopped
mid_hold "closing the main window" from_main by_closing_main ended
mid_hold "closing the floating box" from_box by_closing_box ended
mid_hold "the box's 退出" from_box by_exit_item ended open_box_menu
mid_hold "--stop, then closing" from_main by_stop_then_close ended
echo "PASS"
