# Helpers for the end-to-end journeys. Sourced with the Windows build folder as $1.
# Needs DISPLAY and WINEPREFIX (the test script provides both); brings up its own otherwise.
#
# A journey never reads after a bare sleep: it waits for the condition it needs with a deadline
# (wait_for, expect), long enough for a busy machine, and what it reads is checked for its shape
# before use (rect_of, number, ...), so a failure says what was on the screen, not a shell error.
set -euo pipefail

E2E_BUILD=$(cd "$1" && pwd)
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$E2E_ROOT/scripts/lib/wine-env.sh"
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  [ -n "${DISPLAY:-}" ] || vorlim_start_display
  [ -n "${WINEPREFIX:-}" ] || vorlim_make_prefix
  E2E_OWN_ENV=1
fi

E2E_DIR=$(mktemp -d /tmp/vorlim-e2e.XXXXXX)
E2E_PIDS=()

e2e_finish() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_DIR"
  [ -z "${E2E_OWN_ENV:-}" ] || vorlim_cleanup
}
trap e2e_finish EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# One line for a message: tabs and line ends shown as " | ". Of its arguments, or without any of its input.
flat() {
  if [ $# -gt 0 ]; then printf '%s' "$*"; else cat; fi | tr '\t\n\r' '   ' | sed -E 's/   +/ | /g'
}

# Milliseconds of the wall clock, for measuring stretches of time.
now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}

# wait_for SECONDS COMMAND...: runs COMMAND (a program or a function of the journey; a `fail` in it
# only ends that try) every 0.1 s until it succeeds or SECONDS (may be fractional) have passed, and
# returns 1 then. What it printed on its last try, output and errors, is left in SEEN.
SEEN=""
wait_for() {
  local end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }'))) status
  shift
  while :; do
    status=0
    SEEN=$("$@" 2>&1) || status=$?
    [ $status -ne 0 ] || return 0
    [ "$(now_ms)" -lt $end ] || return 1
    sleep 0.1
  done
}

# expect SECONDS WHAT COMMAND...: wait_for, failing with WHAT and what the last try saw.
expect() {
  local seconds=$1 what=$2
  shift 2
  wait_for "$seconds" "$@" || fail "$what (waited ${seconds} s; last saw: $(flat "$SEEN"))"
}

# holds SECONDS WHAT COMMAND...: COMMAND's output stays what it is now for SECONDS; fails with WHAT
# and both outputs otherwise. For checking that nothing more happens, which needs watching a while.
holds() {
  local seconds=$1 what=$2 first now end
  shift 2
  first=$("$@" 2>&1) || fail "$what: $(flat "$first")"
  end=$(($(now_ms) + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 }')))
  while [ "$(now_ms)" -lt $end ]; do
    sleep 0.1
    now=$("$@" 2>&1) || fail "$what: $(flat "$now")"
    [ "$now" = "$first" ] || fail "$what (was '$(flat "$first")', then '$(flat "$now")')"
  done
}

# settled SECONDS COMMAND...: waits until COMMAND prints the same twice, half a second apart (a
# window still working through its input queue, a moving window come to rest), and prints that;
# says what it last saw on its errors when SECONDS pass first.
settled() {
  local seconds=$1 last="" now end
  shift
  end=$(($(now_ms) + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000 }')))
  last=$("$@" 2>&1) || true
  while :; do
    sleep 0.5
    now=$("$@" 2>&1) || true
    [ "$now" != "$last" ] || { printf '%s\n' "$now"; return 0; }
    [ "$(now_ms)" -lt $end ] || { echo "still changing, last '$(flat "$now")'" >&2; return 1; }
    last=$now
  done
}

# number WHAT VALUE: VALUE if it is a whole number, else fails saying what it was.
number() {
  [[ $2 =~ ^-?[0-9]+$ ]] || fail "$1: not a number: '$(flat "$2")'"
  echo "$2"
}

# Exits with probe's own status, also inside `bash -c` where pipefail is off.
probe() {
  local out status=0
  out=$(wine "$E2E_BUILD/e2e-tools/probe.exe" "$@" 2>/dev/null) || status=$?
  [ -z "$out" ] || printf '%s\n' "${out//$'\r'/}"
  return $status
}

# Copies the program into a folder of its own (its setting.ini lives beside it) and starts it.
start_program() {
  local folder=${1:-$E2E_DIR/app}
  mkdir -p "$folder"
  # Never write over the file of a copy that is already running from this folder.
  [ -e "$folder/vorlim.exe" ] || cp "$E2E_BUILD/vorlim.exe" "$folder/"
  (cd "$folder" && exec wine vorlim.exe >/dev/null 2>&1) &
  E2E_PIDS+=($!)
  LAST_PID=$!
}

start_target() {
  (exec wine "$E2E_BUILD/e2e-tools/clicktarget.exe" "$@" >/dev/null 2>&1) &
  E2E_PIDS+=($!)
}

# child HWND TEXT: the probe line of the child window whose text is TEXT.
child() {
  local tree line
  tree=$(probe tree "$1") || fail "window $1 is gone"
  line=$(printf '%s\n' "$tree" | awk -F'\t' -v t="$2" '$7 == t { print; exit }')
  [ -n "$line" ] || fail "no control with text '$2' in $1 (texts: $(printf '%s\n' "$tree" | cut -f7 | flat))"
  echo "$line"
}

# has_text HWND TEXT: some child of HWND shows TEXT; prints the children's texts when none does.
has_text() {
  local tree
  tree=$(probe tree "$1") || { echo "window $1 is gone"; return 1; }
  printf '%s\n' "$tree" | awk -F'\t' -v t="$2" '$7 == t { found = 1 } END { exit !found }' && return 0
  echo "texts: $(printf '%s\n' "$tree" | cut -f7 | flat)"
  return 1
}

# control_is HWND TEXT FIELD VALUE: the control with TEXT has VALUE in FIELD (checked: 0 or 1;
# enabled: enabled or disabled; visible: visible or hidden); prints its probe line otherwise.
control_is() {
  local line column
  line=$(child "$1" "$2") || { echo "$line"; return 1; }
  case $3 in checked) column=3 ;; enabled) column=4 ;; visible) column=5 ;; *) fail "no field $3" ;; esac
  [ "$(echo "$line" | cut -f"$column")" = "$4" ] && return 0
  echo "$line"
  return 1
}

# rect_of HWND: the window's screen rectangle "x y w h" (from probe info); fails, printing what probe
# said, when there is no window or no rectangle.
rect_of() {
  local info
  info=$(probe info "$1") || { echo "window $1 is gone" >&2; return 1; }
  [[ $info =~ rect=(-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+) ]] || { echo "no rectangle in '$(flat "$info")'" >&2; return 1; }
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
}

# is_visible HWND 0|1: the window's visible flag; prints probe's line otherwise.
is_visible() {
  local info
  info=$(probe info "$1") || { echo "window $1 is gone"; return 1; }
  [[ $info == "visible=$2 "* ]] && return 0
  echo "$info"
  return 1
}

# The rectangle of a probe tree line (field 6), checked, as "x y w h".
line_rect() {
  [[ $(echo "$1" | cut -f6) =~ ^(-?[0-9]+)\ (-?[0-9]+)\ ([0-9]+)\ ([0-9]+)$ ]] || fail "no rectangle in '$(flat "$1")'"
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
}
# The centre of a probe line's screen rectangle, as "x y".
centre() {
  local x y w h
  read -r x y w h <<<"$(line_rect "$1")"
  echo $((x + w / 2)) $((y + h / 2))
}
handle() { echo "$1" | cut -f1; }

click_control() {
  local at
  at=$(centre "$(child "$1" "$2")")
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# type_into HWND INDEX TEXT: clicks the INDEX-th edit box (1-based), waits for its caret, and types
# TEXT over what it held.
edit_box() { probe tree "$1" | awk -F'\t' -v n="$2" '$2 == "Edit" && ++i == n { print; exit }'; }
type_into() {
  local line at
  line=$(edit_box "$1" "$2")
  [ -n "$line" ] || fail "no edit box $2 in $1"
  at=$(centre "$line")
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  expect 5 "edit box $2 did not take the focus" has_focus "$(handle "$line")"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 -- "$3"
  expect 5 "edit box $2 does not show '$3'" edit_shows "$1" "$2" "$3"
}
has_focus() {
  local focus
  focus=$(probe focus) || { echo "no focus"; return 1; }
  [ "$focus" = "$1" ] || { echo "focus on $focus, not $1"; return 1; }
}
edit_shows() {
  local text
  text=$(edit_box "$1" "$2" | cut -f7)
  [ "$text" = "$3" ] || { echo "edit box $2 shows '$text'"; return 1; }
}

# The pointer, "x y", and a check of it that prints where it is.
pointer() { xdotool getmouselocation | sed -E 's/x:([-0-9]+) y:([-0-9]+).*/\1 \2/'; }
pointer_at() {
  local at
  at=$(pointer)
  [ "$at" = "$1 $2" ] || { echo "pointer at $at"; return 1; }
}

# The click count in the target window's title, checked.
target_clicks() {
  local title
  title=$(probe text "$1") || fail "the click target is gone"
  [[ $title =~ ^clicktarget\ ([0-9]+)$ ]] || fail "the click target's title is '$(flat "$title")'"
  echo "${BASH_REMATCH[1]}"
}
# clicks_at_least TARGET N: the target has N clicks or more; prints its count otherwise.
clicks_at_least() {
  local n
  n=$(target_clicks "$1") || { echo "$n"; return 1; }
  [ "$n" -ge "$2" ] || { echo "$n clicks"; return 1; }
}

# is_foreground HWND: the window is in front with the keyboard; prints which one is otherwise.
is_foreground() {
  local front
  front=$(probe foreground) || { echo "no window in front"; return 1; }
  [ "$front" = "$1" ] || { echo "$front in front, not $1"; return 1; }
}

# input_handled MAIN: waits until the program has handled the input sent to it so far. It moves the
# pointer to a new point over the main window and waits for the position label to show that point:
# the label is filled by a timer, which runs only once the input queued before it has been handled.
input_handled() {
  local rect x y w h px py
  rect=$(rect_of "$1") || fail "no main window to wait on"
  read -r x y w h <<<"$rect"
  px=$((x + 40)) py=$((y + 150))
  [ "$(pointer)" != "$px $py" ] || px=$((x + 200)) py=$((y + 120))
  xdotool mousemove "$px" "$py"
  expect 10 "the position label does not show $px,$py" has_text "$1" "X: $px Y: $py"
}
