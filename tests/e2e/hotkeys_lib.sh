# Helpers for the hotkey journey; sourced after lib.sh.

# nth_child HWND TEXT N: the probe line of the N-th child window (1-based) whose text is TEXT.
nth_child() {
  local line
  line=$(probe tree "$1" | awk -F'\t' -v t="$2" -v n="$3" '$7 == t && ++i == n { print; exit }')
  [ -n "$line" ] || fail "no control number $3 with text '$2'"
  echo "$line"
}

# field_text HWND N: the text of the N-th edit box.
field_text() { edit_box "$1" "$2" | cut -f7; }

# capture HWND N KEYS...: clicks the N-th hotkey field and presses the key combination in it.
capture() {
  local form=$1 n=$2 line
  shift 2
  line=$(edit_box "$form" "$n")
  [ -n "$line" ] || fail "no hotkey field $n"
  # shellcheck disable=SC2046
  xdotool mousemove $(centre "$line") click 1
  sleep 0.2
  xdotool key "$@"
}

# ini_value FILE KEY: a value of setting.ini, decoded from code page 936.
ini_value() { iconv -f GBK -t UTF-8 "$1" | tr -d '\r' | awk -F= -v k="$2" '$1 == k { print substr($0, length(k) + 2); exit }'; }

# The click count of the target window.
target_clicks() { probe text "$1" | awk '{ print $2 }'; }
