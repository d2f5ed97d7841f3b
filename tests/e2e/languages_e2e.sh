#!/usr/bin/env bash
# The interface in English and in Chinese: chosen in setting.ini, the main window, the hotkey, options
# and sequence windows, a message box and a refused command line all speak the chosen language (no
# Chinese character in English); the menu's last item switches at once and is kept for the next start.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"

app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini

menu_open() { probe menu >/dev/null || { echo "no menu"; return 1; }; }
menu_closed() { ! probe menu >/dev/null || { echo "a menu is open"; return 1; }; }
chinese_in() { grep -P '[\x{3000}-\x{9fff}\x{ff00}-\x{ffef}]'; }
# no_chinese HWND: neither the window's title nor any of its children's texts has a Chinese character.
no_chinese() {
  local texts found
  texts=$({ probe text "$1"; probe tree "$1" | cut -f7; }) || { echo "window $1 is gone"; return 1; }
  found=$(printf '%s\n' "$texts" | chinese_in) || return 0
  echo "Chinese texts: $(flat "$found")"
  return 1
}
# new_window BEFORE: the handle of a visible top-level window not in BEFORE (the output of probe windows).
new_window() {
  local now
  now=$(probe windows) || return 1
  comm -13 <(printf '%s\n' "$1" | cut -f1 | sort) <(printf '%s\n' "$now" | cut -f1 | sort) | head -1 | grep .
}
# open_from_menu HWND START KEYS...: the start button's menu, an item picked by keys; prints the window
# it opened.
open_from_menu() {
  local main=$1 start=$2 before window
  shift 2
  before=$(probe windows)
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$(child "$main" "$start")") click 3
  expect 5 "no menu on the start button" menu_open
  xdotool key "$@"
  expect 5 "the menu stays open" menu_closed
  wait_for 10 new_window "$before" || fail "the menu's item opened no window"
  echo "$SEEN"
}
window_gone() { ! probe info "$1" >/dev/null || { echo "window $1 is still there"; return 1; }; }
# title_has HWND TEXT: the window's title contains TEXT.
title_has() {
  local title
  title=$(probe text "$1") || { echo "window $1 is gone"; return 1; }
  [[ $title == *"$2"* ]] || { echo "title '$title'"; return 1; }
}

# journey LANGUAGE START STOP LINK TITLES... : one walk through every window in that language.
journey() {
  local language=$1 start=$2 stop=$3 link=$4 hotkeys_title=$5 options_title=$6 sequence_title=$7
  local range_title=$8 range_text=$9 main window before box status message
  note "in $language"
  start_program "$app_dir"
  main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
  for caption in "$start" "$stop" "$link"; do
    expect 5 "caption '$caption' missing" has_text "$main" "$caption"
  done
  [ "$language" = zh ] || expect 5 "the main window shows Chinese" no_chinese "$main"

  # The hotkey window, from its link.
  before=$(probe windows)
  click_control "$main" "$link"
  wait_for 10 new_window "$before" || fail "the hotkey link opened no window"
  window=$SEEN
  expect 5 "the hotkey window's title" title_has "$window" "$hotkeys_title"
  [ "$language" = zh ] || expect 5 "the hotkey window shows Chinese" no_chinese "$window"
  probe close "$window"

  # The options and sequence windows, from the start button's menu.
  window=$(open_from_menu "$main" "$start" Down Down Down Down Down Return)
  expect 5 "the options window's title" title_has "$window" "$options_title"
  [ "$language" = zh ] || expect 5 "the options window shows Chinese" no_chinese "$window"
  probe close "$window"
  window=$(open_from_menu "$main" "$start" Down Down Down Down Return)
  expect 5 "the sequence window's title" title_has "$window" "$sequence_title"
  [ "$language" = zh ] || expect 5 "the sequence window shows Chinese" no_chinese "$window"
  probe close "$window"

  # A refused interval: the message box.
  type_into "$main" 3 0
  before=$(probe windows)
  click_control "$main" "$start"
  wait_for 10 new_window "$before" || fail "no message box for the interval 0"
  box=$SEEN
  expect 5 "the message box's title" title_has "$box" "$range_title"
  expect 5 "the message box's text" has_text "$box" "$range_text"
  [ "$language" = zh ] || expect 5 "the message box shows Chinese" no_chinese "$box"
  xdotool key Return
  expect 5 "the message box stays after Return" window_gone "$box"

  # A refused command line, from a second start: in the language of the settings.
  status=0
  message=$(cd "$app_dir" && wine vorlim.exe --interval 0 --start 2>&1 >/dev/null) || status=$?
  [ $status = 2 ] || fail "a wrong value ends with $status, not 2"
  [[ $message == *--interval* ]] || fail "the message does not name the option: $(flat "$message")"
  if [ "$language" = zh ]; then
    printf '%s\n' "$message" | chinese_in >/dev/null || fail "the refusal is not in Chinese: $(flat "$message")"
  else
    ! printf '%s\n' "$message" | chinese_in >/dev/null || fail "the refusal is not in English: $(flat "$message")"
  fi
  note "$language: every window, a message box and a refused command line"
  MAIN=$main
}

mkdir -p "$app_dir"
printf '[Interface]\r\nLanguage=en\r\n' >"$ini"
journey en Start "Stop / Unlock" Hotkeys Hotkeys "Click options" Sequence "Out of range" \
  "The interval must be from 1 to 5000 ms!"

# The menu's last item (it reads "中文" here) switches every window at once.
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(child "$MAIN" Start)") click 3
expect 5 "no menu on the start button" menu_open
xdotool key Up Return
expect 5 "the menu stays open" menu_closed
expect 5 "the main window did not switch to Chinese" has_text "$MAIN" 开始点击
expect 5 "the choice is not kept" ini_has "$ini" Language zh
probe close "$MAIN"
probe gone VorlimV2.0 20 || fail "the program did not close"

journey zh 开始点击 停止点击/解锁 设置热键 热键设置 点击选项 点击序列 范围错误 "鼠标频率应该设置在1-5000范围内！"

# --language chooses for its own line too: the refusal in English while the settings say Chinese.
status=0
message=$(cd "$app_dir" && wine vorlim.exe --interval 0 --language en --start 2>&1 >/dev/null) || status=$?
[ $status = 2 ] || fail "a wrong value with --language en ends with $status, not 2"
[[ $message == *--interval* ]] || fail "the refusal does not name the option: $(flat "$message")"
! printf '%s\n' "$message" | chinese_in >/dev/null ||
  fail "the refusal with --language en is not in English: $(flat "$message")"
expect 5 "a refused line changed the running copy's language" has_text "$MAIN" 开始点击
note "--language en refused a wrong value in English and left the running copy alone"
probe close "$MAIN"
probe gone VorlimV2.0 20 || fail "the program did not close"
echo "PASS"
