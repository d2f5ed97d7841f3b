#!/usr/bin/env bash
# The command line with no copy running: the usage goes to standard output, a refused option's message
# to standard error, and a command line that only stops ends at once with code 0 and starts nothing.
source "$(dirname "$0")/lib.sh" "$1"

app_dir=$E2E_DIR/app
mkdir -p "$app_dir"
cp "$E2E_BUILD/vorlim.exe" "$app_dir/"
# run ARGS...: runs the program to its end, its two outputs in $out and $err and its code in $code.
run() {
  code=0
  (cd "$app_dir" && timeout 20 wine vorlim.exe "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err") || code=$?
  out=$(cat "$E2E_DIR/out")
  err=$(cat "$E2E_DIR/err")
}

run --help
[ $code = 0 ] || fail "--help ends with $code"
[[ $out == *--interval* ]] || fail "the usage is not on standard output: '$(flat "$out")'"
[ -z "$err" ] || fail "--help writes to standard error: '$(flat "$err")'"
note "the usage went to standard output"

for args in "--bogus" "--interval 0 --start" "--count=x"; do
  # shellcheck disable=SC2086
  run $args
  [ $code = 2 ] || fail "'$args' ends with $code, not 2"
  [[ $err == *"${args%%[ =]*}"* ]] || fail "the message for '$args' is not on standard error: '$(flat "$err")'"
  [ -z "$out" ] || fail "'$args' writes to standard output: '$(flat "$out")'"
done
note "refused options went to standard error with code 2"

for args in "--stop" "--stop --interval 20 --button left"; do
  started=$(now_ms)
  # shellcheck disable=SC2086
  run $args
  [ $code = 0 ] || fail "'$args' with no copy running ends with $code, not 0"
  # A copy that started would stay until closed (and the timeout above would end it with 124).
  ! probe find VorlimV2.0 >/dev/null || fail "'$args' with no copy running showed the main window"
  [ -z "$out$err" ] || fail "'$args' wrote '$(flat "$out$err")'"
  note "'$args' ended with 0 in $(($(now_ms) - started)) ms and started nothing"
done
[ ! -e "$app_dir/setting.ini" ] || fail "a stop with no copy running wrote setting.ini"
echo "PASS"
