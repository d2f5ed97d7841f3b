# Helpers for the hotkey journey; sourced after lib.sh.

# nth_child HWND TEXT N: the probe line of the N-th child window (1-based) whose text is TEXT.
nth_child() {
  local line
  line=$(probe tree "$1" | awk -F'\t' -v t="$2" -v n="$3" '$7 == t && ++i == n { print; exit }')
  [ -n "$line" ] || fail "no control number $3 with text '$2'"
  echo "$line"
}
# nth_checked HWND TEXT N 0|1: the N-th control with TEXT has that check state; prints it otherwise.
nth_checked() {
  local line
  line=$(nth_child "$1" "$2" "$3") || { echo "$line"; return 1; }
  [ "$(echo "$line" | cut -f3)" = "$4" ] || { echo "$line"; return 1; }
}

# field_text HWND N: the text of the N-th edit box; field_shows HWND N TEXT checks it.
field_text() { edit_box "$1" "$2" | cut -f7; }
field_shows() { edit_shows "$@"; }

# capture HWND N KEYS...: clicks the N-th hotkey field and, once it has the focus, presses the key
# combination in it.
capture() {
  local form=$1 n=$2 line
  shift 2
  line=$(edit_box "$form" "$n")
  [ -n "$line" ] || fail "no hotkey field $n"
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$line") click 1
  expect 5 "hotkey field $n did not take the focus" has_focus "$(handle "$line")"
  xdotool key "$@"
}

# ini_value FILE KEY: a value of setting.ini, decoded from code page 936; ini_has FILE KEY VALUE checks it.
ini_value() { iconv -f GBK -t UTF-8 "$1" | tr -d '\r' | awk -F= -v k="$2" '$1 == k { print substr($0, length(k) + 2); exit }'; }
ini_has() {
  local value
  [ -f "$1" ] || { echo "no $1"; return 1; }
  value=$(ini_value "$1" "$2")
  [ "$value" = "$3" ] || { echo "$2='$value'"; return 1; }
}

# start_hotkey_does_nothing MAIN TARGET WHAT: with the target in front, Ctrl+F5 starts nothing; fails
# with WHAT otherwise.
start_hotkey_does_nothing() {
  xdotool mousemove 850 250 click 1
  expect 5 "the target is not in front" is_foreground "$2"
  xdotool key ctrl+F5
  input_handled "$1"
  holds 1 "$3" control_is "$1" 开始点击 enabled enabled
}

# The hotkey window's caption, for probe.
settings_title='\u70ed\u952e\u8bbe\u7f6e'  # 热键设置
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# The left presses in the input log at $log (written by inputlog), and a check of their number that
# prints the log's end.
presses() { if [ -e "$log" ]; then grep -c '^down left' "$log"; else echo 0; fi; }
presses_at_least() {
  local n
  n=$(presses)
  [ "$n" -ge "$1" ] || { echo "the target saw $n presses: $(flat "$(tail -3 "$log" 2>/dev/null)")"; return 1; }
}

# start_input_log X Y W H: inputlog writing to $log, brought in front by a click at its centre (its
# first press); `target` is its window.
start_input_log() {
  (exec wine "$E2E_BUILD/e2e-tools/inputlog.exe" "$1" "$2" "$3" "$4" "$(win_path "$log")" >/dev/null 2>&1) &
  E2E_PIDS+=($!)
  target=$(probe wait "inputlog 0" 20) || fail "no target window"
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
  expect 5 "the target did not take the focusing click" presses_at_least 1
  expect 5 "the target is not in front" is_foreground "$target"
}

# open_hotkey_window INTERVAL TEXT: starts the program in $app_dir (its setting.ini written already),
# types the interval and opens the hotkey window, whose start field shows TEXT; `main` and `form3` are
# the two windows.
open_hotkey_window() {
  start_program "$app_dir"
  main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
  type_into "$main" 3 "$1"
  click_control "$main" 设置热键
  form3=$(probe wait "$settings_title" 10) || fail "the hotkey settings window did not open"
  expect 5 "the stored start hotkey does not show" field_shows "$form3" 1 "$2"
}

# tick_start_hotkey 0|1: clicks the start hotkey's "使其生效" box and waits for it to show that state.
tick_start_hotkey() {
  local box
  box=$(nth_child "$form3" 使其生效 1)
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$box") click 1
  expect 5 "the start hotkey's box does not show $1" nth_checked "$form3" 使其生效 1 "$1"
}
