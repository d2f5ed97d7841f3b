# Helpers for the end-to-end journeys. Sourced with the Windows build folder as $1.
# Needs DISPLAY and WINEPREFIX (the test script provides both); brings up its own otherwise.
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
  local line
  line=$(probe tree "$1" | awk -F'\t' -v t="$2" '$7 == t { print; exit }')
  [ -n "$line" ] || fail "no control with text '$2'"
  echo "$line"
}

# The centre of a probe line's screen rectangle, as "x y".
centre() { echo "$1" | awk -F'\t' '{ split($6, r, " "); print int(r[1] + r[3] / 2), int(r[2] + r[4] / 2) }'; }
handle() { echo "$1" | cut -f1; }

click_control() {
  local at
  at=$(centre "$(child "$1" "$2")")
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# type_into HWND INDEX TEXT: clicks the INDEX-th edit box (1-based) and types TEXT.
edit_box() { probe tree "$1" | awk -F'\t' -v n="$2" '$2 == "Edit" && ++i == n { print; exit }'; }
type_into() {
  local line at
  line=$(edit_box "$1" "$2")
  [ -n "$line" ] || fail "no edit box $2"
  at=$(centre "$line")
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.2
  xdotool key ctrl+a BackSpace
  xdotool type --delay 30 -- "$3"
}

# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

pointer() { xdotool getmouselocation | sed -E 's/x:([-0-9]+) y:([-0-9]+).*/\1 \2/'; }
