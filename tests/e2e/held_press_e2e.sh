#!/usr/bin/env bash
# A held press cut short by every way of stopping or quitting. With the middle button held 900 ms of
# each 1000 ms (from setting.ini), a run is stopped while a press is down: by the stop button, the stop
# hotkey, a second start's --stop, closing the main window, closing the floating box, the box's "退出",
# and --stop followed by closing. A sequence handed over by a second start, holding the middle button 900
# ms of each 1000 ms, is stopped the same way by the stop button and the stop hotkey, and one holding the
# key K so by the stop hotkey (a click on our window brings it to the front, and Wine then takes the keys'
# state from the X server, where K is up: only the hotkey shows a key that the program left down). Each
# time no button or key stays down anywhere, nothing is pressed after the stop, and where the pointer
# stayed on the target the target saw a release for every press. Where the stop acts inside the program
# (its button, its hotkey, a close or "退出"; not a second start, which starts a process first), the
# press is let go at once: within release_ms (100 ms) of the stop asked.
#
# A watcher reads the system-wide button state (and the key's) every millisecond. It sees a release at
# once, a press up to about 50 ms late (Wine keeps a button's up state that long in each thread). A press
# starts after the release before it, so one let go less than 900 ms after that release was let go by the
# stop. A stop that came between two presses, or at a press's very end, shows nothing of that: the way is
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
# "At once": the stop's input through the X server and Wine to the program, the release back to the
# watcher, and a busy machine.
release_ms=100
# The sequences, as a second start hands them to the running copy: the press where the pointer is.
press_file=$app_dir/press.txt
key_file=$app_dir/key.txt
key_vk=75  # K
printf '%s\r\n' "press middle here wait $hold_ms" "release middle here wait $((1000 - hold_ms))" >"$press_file"
printf '%s\r\n' "key K hold $hold_ms wait 1000" >"$key_file"

(exec wine "$E2E_BUILD/e2e-tools/presstarget.exe" 20 700 300 250 >/dev/null 2>&1) &
E2E_PIDS+=($!)
target=$(probe wait "presstarget left 0/0 right 0/0 middle 0/0 x 0/0" 20) || fail "no press target"
on_target="170 825"

# What the watcher looks at: the middle button, or the key K (watch_vk set).
watched=middle
watch_vk=""
watch_middle() { watched=middle watch_vk=""; }
watch_key() { watched=key watch_vk=$key_vk; }
none_down() { echo "left=0 right=0 middle=0${watch_vk:+ key=0}"; }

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
  # shellcheck disable=SC2086
  state=$(probe buttons $watch_vk) || fail "probe cannot read the buttons"
  [ "$state" = "$(none_down)" ] || { echo "$state"; return 1; }
}

# The watcher's log, as the watched button's or key's changes: "MS 1" pressed, "MS 0" let go (the first
# line is the state it started with).
watch_buttons() {
  log=$E2E_DIR/buttons.log
  : >"$log"
  # shellcheck disable=SC2086
  (exec wine "$E2E_BUILD/e2e-tools/probe.exe" buttons-log 120 $watch_vk >"$log" 2>/dev/null) &
  watcher=$!
  E2E_PIDS+=($!)
  expect 20 "the button watcher did not start" test -s "$log"
}
stop_watching() {
  kill "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
}
middle_changes() {
  awk -v f="$watched=" '{
    for (i = 2; i <= NF; i++) if (index($i, f) == 1) m = substr($i, length(f) + 1)
    if (NR == 1 || m != last) print $1, m; last = m }' "$log"
}
last_change() { middle_changes | tail -1; }
# pressed_since MS: the watched button's last change, after MS, pressed it.
pressed_since() {
  local at state
  read -r at state <<<"$(last_change)"
  if [ "$state" != 1 ] || [ "$at" -le "$1" ]; then
    echo "last change: $at $state"
    return 1
  fi
}
# presses_held N: the watcher has seen N presses or more, and the watched button is down now.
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
# How a run starts, the pointer then on the target: clicking by the start button of the main window or of
# the floating box once it stands in for the window, or a sequence handed over by a second start.
click_start() {
  click_control "$start_in" 开始点击
  # shellcheck disable=SC2086
  xdotool mousemove $on_target
}
from_main() {
  running
  start_in=$main begin=click_start
  watch_middle
}
from_box() {
  running
  if [ -z "$box" ]; then
    click_control "$main" 开启悬浮框
    box=$(probe wait "$box_title" 10) || fail "the floating box did not appear"
  fi
  start_in=$box begin=click_start
  watch_middle
}
play_sequence() {
  # shellcheck disable=SC2086
  xdotool mousemove $on_target
  second --sequence "$(basename "$sequence")" --repeat 0 >/dev/null || fail "the hand-over of --sequence failed"
}
pressing_sequence() {
  running
  sequence=$press_file begin=play_sequence
  watch_middle
}
key_sequence() {
  running
  sequence=$key_file begin=play_sequence
  watch_key
}

# What must stand still once a stop has been answered.
# shellcheck disable=SC2086
state() { echo "$(probe buttons $watch_vk) | target $(middle_counts) | $(last_change)"; }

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

# mid_hold WHAT START STOP SIGN BOUND [READY]: starts as START says (from_main, from_box,
# pressing_sequence, key_sequence), the pointer then on the target, lets one press be held to its end
# and waits for the next to be down (then runs READY, which may wait for another), runs the function STOP
# and waits for SIGN (stopped or ended), the program's answer. Then nothing is down and nothing more is
# pressed for 1.5 s; where the pointer stayed on the target, the target saw the presses the watcher saw
# and a release for each. Once the stop cut a press short, nothing may be pressed after it, and it was
# let go within BOUND ms of the stop asked (none: not bounded). Tried again while the stop came too late
# to cut a press short. STOP may set `asked` to when it asked, as ms since 1970 (else: when it was run).
mid_hold() {
  local what=$1 start=$2 stop=$3 sign=$4 bound=$5 ready=${6:-} try counts pressed released presses releases on_it
  local t0 cut before down up later held seen
  for try in 1 2 3; do
    $start
    counts=$(middle_counts)
    read -r pressed released <<<"$counts"
    watch_buttons
    [ "$(head -1 "$log" | cut -d' ' -f2-)" = "$(none_down)" ] ||
      fail "$what: a button or key is down before the start: $(head -1 "$log")"
    $begin
    expect 10 "$what: no press is held" presses_held 1
    expect 5 "$what: no second press" presses_held 2
    # Seen late at most by some tens of ms: shorter, it was a click, not a held press.
    held=$(number "$what: the first press's hold" "$(first_hold)")
    [ "$held" -ge $((hold_ms * 2 / 3)) ] ||
      fail "$what: the first press was held $held ms, not the $hold_ms ms of setting.ini"
    [ -z "$ready" ] || $ready
    t0=$(now_ms) asked=""
    $stop
    asked=$(number "$what: when the stop was asked" "${asked:-$t0}")
    expect 10 "$what: the program did not answer the stop" "$sign"
    expect 5 "$what: a button or key stays down after the stop" all_up
    on_it=0
    [ "$(pointer)" != "$on_target" ] || on_it=1
    # shellcheck disable=SC2086
    [ $on_it = 1 ] || xdotool mousemove $on_target
    holds 1.5 "$what: a press came after the stop" state
    stop_watching
    # None when the stop came between two presses.
    cut=$(cut_after "$t0") || cut="0 0 0 0"
    read -r before down up later <<<"$cut"
    if [ $on_it = 1 ] && [ "$watched" = middle ]; then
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
        fail "$what: the $watched changed $later times after the stop let it go: $(flat "$(middle_changes)")"
      note "$what: let go $((up - asked)) ms after the stop was asked, held about $((up - down)) ms$(
        [ $on_it = 0 ] || [ "$watched" != middle ] || echo "; the target saw as many releases as presses ($presses)")"
      [ "$bound" = none ] || [ $((up - asked)) -le "$bound" ] ||
        fail "$what: the press was let go $((up - asked)) ms after the stop was asked, not at once (within $bound ms)"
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
by_closing_main() { asked=$(probe close "$main" --when) || fail "the main window cannot be asked to close"; }
by_closing_box() { asked=$(probe close "$box" --when) || fail "the floating box cannot be asked to close"; }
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

mid_hold "the stop button" from_main by_stop_button stopped $release_ms
mid_hold "the stop hotkey" from_main by_hotkey stopped $release_ms
mid_hold "the stop button, a sequence mid-press" pressing_sequence by_stop_button stopped $release_ms
mid_hold "the stop hotkey, a sequence mid-press" pressing_sequence by_hotkey stopped $release_ms
mid_hold "the stop hotkey, a sequence mid-key" key_sequence by_hotkey stopped $release_ms
mid_hold "a second start's --stop" from_main by_second_stop stopped none
mid_hold "closing the main window" from_main by_closing_main ended $release_ms
mid_hold "closing the floating box" from_box by_closing_box ended $release_ms
mid_hold "the box's 退出" from_box by_exit_item ended $release_ms open_box_menu
mid_hold "--stop, then closing" from_main by_stop_then_close ended none
echo "PASS"
