#!/usr/bin/env bash
# Stopping at 1 ms with the clicks landing on the program's own window, as a new user leaves it: the
# pointer rests on the start button for 15 s, then the stop button is clicked; a second run is stopped
# with the stop hotkey. Each time the start button is enabled again within a second of the stop, and
# the count stands still from then on.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

app_dir=$E2E_DIR/app
mkdir -p "$app_dir"
printf '%s\r\n' '[RKHotKey]' 'RKHotKey1Text=Ctrl + F5' RKHotKey1KeyCode=116 RKHotKey1ModKeyCode=2 \
  'RKHotKey2Text=Ctrl + F6' RKHotKey2KeyCode=117 RKHotKey2ModKeyCode=2 \
  'RKHotKey3Text=Ctrl + F7' RKHotKey3KeyCode=118 RKHotKey3ModKeyCode=2 >"$app_dir/setting.ini"
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"

# The stop hotkey, stored beforehand, switched on in the settings window.
click_control "$main" 设置热键
form3=$(probe wait '\u70ed\u952e\u8bbe\u7f6e' 10) || fail "the hotkey settings window did not open"
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(nth_child "$form3" 使其生效 2)") click 1
ticked() { [ "$(nth_child "$form3" 使其生效 2 | cut -f3)" = 1 ]; }
wait_for 5 ticked || fail "the stop hotkey's switch is not ticked"
click_control "$form3" 保存设置
settings_hidden() { [ -z "$(probe find '\u70ed\u952e\u8bbe\u7f6e')" ]; }
wait_for 5 settings_hidden || fail "saving did not hide the settings window"

type_into "$main" 3 1
start=$(handle "$(child "$main" 开始点击)")
start_at=$(centre "$(child "$main" 开始点击)")
stop_at=$(centre "$(child "$main" 停止点击/解锁)")
label_count() { probe tree "$main" | awk -F'\t' '$7 ~ /^已点击的次数:/ { sub("已点击的次数:", "", $7); print $7 }'; }
start_state() { child "$main" 开始点击 | cut -f4; }
clicking() { [ "$(start_state)" = disabled ] && [ "$(label_count)" -gt "$1" ]; }

# run_and_stop WHAT COMMAND...: 15 s at 1 ms with the pointer left on the start button, then COMMAND.
run_and_stop() {
  local what=$1 before line t0 seen count watch
  shift
  before=$(label_count)
  # shellcheck disable=SC2086
  xdotool mousemove $start_at click 1
  wait_for 10 clicking "$((before + 100))" || fail "the start button did not start clicking"
  sleep 15
  # A watcher started before the stop sees the start button come back without the delay of a new probe.
  coproc WATCH { wine "$E2E_BUILD/e2e-tools/probe.exe" enabled "$start" 60 2>/dev/null; }
  # The shell forgets a coprocess's descriptors when it ends: a copy is read instead.
  exec {watch}<&"${WATCH[0]}"
  read -r -t 60 line <&"$watch" || fail "the watcher did not start"
  [ "${line%$'\r'}" = watching ] || fail "the watcher says '$line'"
  t0=$(date +%s%3N)
  "$@"
  read -r -t 60 seen <&"$watch" || fail "$what: the start button was not enabled again within 60 s"
  seen=${seen%$'\r'}
  exec {watch}<&-
  [ $((seen - t0)) -le 1000 ] || fail "$what: the start button was enabled again only after $((seen - t0)) ms"
  count=$(number "$what: the click count" "$(label_count)")
  holds 1 "$what: the count went on after the stop" label_count
  note "$what: the start button was enabled again after $((seen - t0)) ms; the count stands at $count"
}

# shellcheck disable=SC2086
run_and_stop "the stop button" xdotool mousemove $stop_at click 1
run_and_stop "the stop hotkey" xdotool key ctrl+F6
echo "PASS"
