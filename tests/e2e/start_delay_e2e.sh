#!/usr/bin/env bash
# A start delay against a window of another process: `--delay 1500` clicks nothing in the first second,
# the start button counting the seconds down meanwhile, then clicks at its interval; a stop during the
# wait calls it off, and nothing clicks afterwards.
source "$(dirname "$0")/lib.sh" "$1"

app_dir=$E2E_DIR/app
second() { (cd "$app_dir" && wine vorlim.exe "$@" 2>/dev/null); }
# no_clicks_until TARGET BEFORE MS: the target's count stays BEFORE until MS of the wall clock.
no_clicks_until() {
  local n
  while [ "$(now_ms)" -lt "$3" ]; do
    n=$(target_clicks "$1")
    [ "$n" = "$2" ] || fail "$((n - $2)) clicks came $(($(now_ms) - started)) ms after the start"
    sleep 0.05
  done
}

start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
start_target 700 100 300 300
target=$(probe wait "clicktarget 0" 20) || fail "no click target"
xdotool mousemove 850 250
expect 5 "the pointer is not on the target" pointer_at 850 250

before=$(target_clicks "$target")
started=$(now_ms)
second --delay 1500 --interval 50 --start >/dev/null || fail "the hand-over to start failed"
expect 1 "the start button does not count down" has_text "$main" "2 秒后开始"
no_clicks_until "$target" "$before" $((started + 1000))
note "nothing clicked in the first second"
expect 5 "the start button does not show the last second" has_text "$main" "1 秒后开始"
expect 5 "no clicks came after the delay" clicks_at_least "$target" $((before + 1))
first=$(($(now_ms) - started))
[ $first -ge 1500 ] || fail "the first click came $first ms after the start"
expect 5 "too few clicks at 50 ms after the delay" clicks_at_least "$target" $((before + 10))
expect 5 "the start button's caption is not back" control_is "$main" 开始点击 enabled disabled
note "the clicks began by $first ms after the start"
second --stop >/dev/null || fail "the hand-over to stop failed"
expect 5 "the stop did not stop clicking" control_is "$main" 开始点击 enabled enabled

# A stop during the wait calls it off.
before=$(target_clicks "$target")
second --delay 1500 --interval 50 --start >/dev/null || fail "the second hand-over to start failed"
expect 1 "the start button does not count down again" has_text "$main" "2 秒后开始"
second --stop >/dev/null || fail "the hand-over to stop failed"
expect 5 "the stop did not call the wait off" control_is "$main" 开始点击 enabled enabled
holds 2.5 "clicks came after the wait was called off" target_clicks "$target"
[ "$(target_clicks "$target")" = "$before" ] || fail "clicks came after the wait was called off"
note "a stop during the wait called it off"
echo "PASS"
