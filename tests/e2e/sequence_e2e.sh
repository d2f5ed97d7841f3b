#!/usr/bin/env bash
# Click sequences as a user makes one: the start button's menu opens the sequence window, "录制" records
# three clicks with two buttons at three points of a window of another process and a key, with pauses
# between them, until Escape; "保存..." saves them through the system's save dialog. A second start with
# --sequence FILE --repeat 3 hands the file to the running copy, which plays it three times over: the
# target sees the same points, buttons and key in order, every press released, each wait within 2 ms of
# the recorded one by the input's own time stamps. A bad file ends a second start with code 2 and a
# message naming the file, the line and the fault, and the running copy is left alone. Last, with the stop
# hotkey switched on, a recording of one click ends by that hotkey, which is not kept as a step.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkeys_lib.sh"
shots=${E2E_SHOTS:-}

sequence_title='\u70b9\u51fb\u5e8f\u5217'  # 点击序列
save_title='\u53e6\u5b58\u4e3a'            # 另存为, the system's save dialog
app_dir=$E2E_DIR/app
ini=$app_dir/setting.ini
log=$E2E_DIR/target.log
file=$E2E_DIR/recorded.txt
bad=$E2E_DIR/bad.txt
# The same file as the Windows programs name it (the folder is on drive Z:).
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# What the user does on the target: a click or a key at each step, the pause after it in seconds.
points=("1010 60 left" "1200 150 right" "1100 380 left")
key_vk=75  # K, pressed with Ctrl
pauses=(0.3 0.4 0.35 0.25)
declare -A xbutton=([left]=1 [middle]=2 [right]=3)

log_lines() { if [ -e "$log" ]; then wc -l <"$log"; else echo 0; fi; }
lines_at_least() {
  local n
  n=$(log_lines)
  [ "$n" -ge "$1" ] || { echo "the target has $n lines: $(flat "$(tail -4 "$log" 2>/dev/null)")"; return 1; }
}
menu_open() { probe menu >/dev/null || { echo "no menu"; return 1; }; }
menu_closed() { ! probe menu >/dev/null || { echo "a menu is open"; return 1; }; }
no_window() { ! probe find "$1" >/dev/null || { echo "a window '$1' is open"; return 1; }; }
# A second start from the folder of the files, which names them by their names alone.
second() { (cd "$E2E_DIR" && wine "$app_dir/vorlim.exe" "$@" 2>/dev/null); }

# step_starts FROM TO KEYVK: the time stamps of the log lines FROM..TO that start a step: a button's
# press, or the press of KEYVK (the key itself, after its modifiers), or of any key when KEYVK is empty.
step_starts() {
  sed -n "$1,$2p" "$log" | awk -v vk="$3" '
    $1 == "down" { print $5 }
    $1 == "keydown" && (vk == "" ? !inkey : $2 == vk) { print $3; inkey = 1 }
    $1 == "keyup" { inkey = 0 }'
}
# within A B MS: |A - B| <= MS.
within() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }

# The stop hotkey Ctrl+F6, stored beforehand.
mkdir -p "$app_dir"
printf '%s\r\n' '[RKHotKey]' 'RKHotKey2Text=Ctrl + F6' RKHotKey2KeyCode=117 RKHotKey2ModKeyCode=2 >"$ini"
start_program "$app_dir"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
# The stop hotkey switched on in the settings window.
click_control "$main" 设置热键
settings_title='\u70ed\u952e\u8bbe\u7f6e'  # 热键设置
form3=$(probe wait "$settings_title" 10) || fail "the hotkey settings window did not open"
expect 5 "the stop hotkey's field does not show Ctrl + F6" field_shows "$form3" 2 "Ctrl + F6"
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(nth_child "$form3" 使其生效 2)") click 1
expect 5 "the stop hotkey's switch is not ticked" nth_checked "$form3" 使其生效 2 1
click_control "$form3" 保存设置
settings_hidden() { ! probe find "$settings_title" >/dev/null; }
expect 5 "saving did not hide the settings window" settings_hidden
(exec wine "$E2E_BUILD/e2e-tools/inputlog.exe" 980 20 280 400 "$(win_path "$log")" >/dev/null 2>&1) &
E2E_PIDS+=($!)
target=$(probe wait "inputlog 0" 20) || fail "no target window"

# The window from the start button's menu: the first item after the three buttons.
# shellcheck disable=SC2046
xdotool mousemove $(centre "$(child "$main" 开始点击)") click 3
expect 5 "no menu on the start button" menu_open
xdotool key Down Down Down Down Return
expect 5 "the menu stays open" menu_closed
window=$(probe wait "$sequence_title" 10) || fail "the sequence window did not open from the menu"
expect 5 "a new sequence window is not empty" has_text "$window" "共 0 步"
rect=$(rect_of "$window") || fail "the sequence window has no rectangle"
read -r wx wy ww wh <<<"$rect"
rect=$(rect_of "$target") || fail "the target has no rectangle"
read -r tx ty tw th <<<"$rect"
[ $((wx + ww)) -le "$tx" ] || [ $((tx + tw)) -le "$wx" ] || [ $((wy + wh)) -le "$ty" ] || [ $((ty + th)) -le "$wy" ] ||
  fail "the sequence window ($wx $wy $ww $wh) covers the target ($tx $ty $tw $th): its input would not be recorded"

# The recording: what the user does, in one go, so that the pauses are the user's and nothing else's.
click_control "$window" 录制
expect 5 "录制 did not start a recording" has_text "$window" 停止录制
actions=()
for i in "${!points[@]}"; do
  read -r x y button <<<"${points[$i]}"
  actions+=(mousemove "$x" "$y" click "${xbutton[$button]}" sleep "${pauses[$i]}")
done
xdotool "${actions[@]}" key ctrl+k sleep "${pauses[3]}" key Escape
expect 10 "Escape did not end the recording" has_text "$window" 录制
expect 5 "the recording did not become four steps" has_text "$window" "共 4 步"
# The user's input reached the target as usual, all but the Escape that ended the recording.
expect 5 "the target did not see the recorded input" lines_at_least 10
recorded_lines=$(log_lines)
[ "$recorded_lines" = 10 ] || fail "the target saw $recorded_lines inputs while recording, not 10: $(flat "$(cat "$log")")"
! grep -q '^key[a-z]* 27 ' "$log" || fail "the Escape that ended the recording reached the target"
note "recorded 3 clicks and Ctrl+K on another process's window, ended with Escape"

# Saved through the system's dialog, a path typed into its file name.
click_control "$window" 保存...
dialog=$(probe wait "$save_title" 10) || fail "保存... opened no save dialog"
name_field=$(edit_box "$dialog" 1)
[ -n "$name_field" ] || fail "the save dialog has no file name field"
expect 5 "the save dialog's file name field has no focus" has_focus "$(handle "$name_field")"
xdotool key ctrl+a BackSpace
xdotool type --delay 30 -- "$(win_path "$file")"
expect 5 "the file name field does not show the typed path" edit_shows "$dialog" 1 "$(win_path "$file")"
xdotool key Return
probe gone "$save_title" 10 || fail "the save dialog stays open after Enter"
expect 5 "nothing was saved at $file" test -s "$file"
expect 5 "the saved file is not kept as the last one" ini_has "$ini" LastFile "$(win_path "$file")"

# The file: the header, then the steps as done, in order.
mapfile -t saved < <(tr -d '\r' <"$file")
[ "${saved[0]}" = "# Vorlim sequence" ] || fail "the file starts with '${saved[0]}'"
[ "${#saved[@]}" = 5 ] || fail "the file has ${#saved[@]} lines, not a header and 4 steps: $(flat "$(cat "$file")")"
waits=() holds=() expected=()
for i in "${!points[@]}"; do
  read -r x y button <<<"${points[$i]}"
  [[ ${saved[$((i + 1))]} =~ ^click\ $button\ $x,$y(\ hold\ ([0-9]+))?\ wait\ ([0-9]+)$ ]] ||
    fail "step $((i + 1)) is '${saved[$((i + 1))]}', not a $button click at $x,$y"
  holds+=("${BASH_REMATCH[2]:-0}")
  waits+=("${BASH_REMATCH[3]}")
  expected+=("down $button $x $y" "up $button $x $y")
done
[[ ${saved[4]} =~ ^key\ Ctrl\ \+\ K\ wait\ ([0-9]+)$ ]] || fail "step 4 is '${saved[4]}', not the key Ctrl + K"
waits+=("${BASH_REMATCH[1]}")
expected+=("keydown 17" "keydown $key_vk" "keyup $key_vk" "keyup 17")
# The recorded waits are the user's pauses by the target's own time stamps, give or take the hooks'
# scheduling (a step's wait taken from another step would be off by a pause's difference, 50 ms or more).
mapfile -t real < <(step_starts 1 "$recorded_lines" "$key_vk")
[ "${#real[@]}" = 4 ] || fail "the target's log of the recording has ${#real[@]} step starts: $(flat "$(cat "$log")")"
for i in 0 1 2; do
  within $((real[i + 1] - real[i])) "${waits[$i]}" 25 ||
    fail "recorded wait $((i + 1)) is ${waits[$i]} ms, the target saw $((real[i + 1] - real[i])) ms"
done
note "saved: $(tail -n +2 "$file" | tr -d '\r' | paste -sd ';' | sed 's/;/; /g')"
note "the user's pauses by the target's stamps: $((real[1] - real[0])) $((real[2] - real[1])) $((real[3] - real[2])) ms"

if [ -n "$shots" ]; then
  expect 5 "the sequence window is not in front after saving" is_foreground "$window"
  sleep 0.3
  import -window root -crop "${ww}x${wh}+${wx}+${wy}" "$shots/sequence-recorded.png"
fi

# Three passes, handed over by a second start to the running copy, whose current folder is another. The
# target is brought to the front first, as a user has it who replays onto it (else the replay's first
# click brings it forward, and the program's windows take the loss of the foreground as the next step
# falls due). What they click and press must be right, and every wait within 2 ms of the recorded one, in
# this one run: no second run makes up for a late one, and every late wait is named.
xdotool mousemove 1240 410 click 1
expect 5 "the target did not come to the front" is_foreground "$target"
expect 5 "the target did not see the click that brought it to the front" lines_at_least $((recorded_lines + 2))
before=$(log_lines)
second --sequence "$(basename "$file")" --repeat 3 >/dev/null || fail "the hand-over of --sequence failed"
expect 5 "the running copy did not start playing" control_is "$main" 开始点击 enabled disabled
expect 20 "three passes did not arrive" lines_at_least $((before + 3 * ${#expected[@]}))
expect 10 "the run did not end by itself after three passes" control_is "$main" 开始点击 enabled enabled
holds 1 "input goes on after three passes" log_lines
[ "$(probe windows | grep -c $'\tVorlimV2.0$')" = 1 ] || fail "more than one copy of the program runs"

mapfile -t replayed < <(sed -n "$((before + 1)),\$p" "$log")
[ "${#replayed[@]}" = $((3 * ${#expected[@]})) ] || fail "the target saw ${#replayed[@]} inputs, not 3 x ${#expected[@]}"
for i in "${!replayed[@]}"; do
  want=${expected[$((i % ${#expected[@]}))]}
  [ "${replayed[$i]% *}" = "$want" ] ||
    fail "input $((i + 1)) of the replay is '${replayed[$i]}', not '$want': $(flat "$(sed -n "$((before + 1)),\$p" "$log")")"
done
# How long each click was held, for the notes: the order above already has every press released at its
# point before the next input.
held=()
for i in "${!replayed[@]}"; do
  read -r what _ _ _ t <<<"${replayed[$i]}"
  [ "$what" = down ] || continue
  read -r _ _ _ _ up <<<"${replayed[$((i + 1))]}"
  held+=($((up - t)))
done
mapfile -t starts < <(step_starts $((before + 1)) '$' "")
[ "${#starts[@]}" = 12 ] || fail "the replay has ${#starts[@]} step starts, not 12"
seen=()
late=()
for i in $(seq 0 10); do
  got=$((starts[i + 1] - starts[i]))
  within "$got" "${waits[$((i % 4))]}" 2 ||
    late+=("wait $((i % 4 + 1)) of pass $((i / 4 + 1)) took $got ms by the target's stamps, recorded ${waits[$((i % 4))]} ms")
  seen+=("$got")
done
note "recorded waits: ${waits[*]} ms; replayed: ${seen[*]:0:4} | ${seen[*]:4:4} | ${seen[*]:8:3} ms"
note "recorded holds: ${holds[*]} ms; replayed: ${held[*]:0:3} | ${held[*]:3:3} | ${held[*]:6:3} ms"
[ ${#late[@]} = 0 ] || fail "not within 2 ms of the recorded wait in one run: $(printf '%s; ' "${late[@]}")"

# A bad file: refused by the second start itself, and the running copy is left alone.
printf '%s\r\n' '# Vorlim sequence' 'click left 1010,60 wait 100' 'jump 1100,380 wait 100' >"$bad"
before=$(log_lines)
status=0
# The message comes on standard error.
message=$(cd "$E2E_DIR" && wine "$app_dir/vorlim.exe" --sequence "$(basename "$bad")" --repeat 3 2>&1 >/dev/null) \
  || status=$?
[ $status = 2 ] || fail "a bad file ends with $status, not 2 ($(flat "$message"))"
for part in "$(win_path "$bad")" "第 3 行" '未知的动作“jump”'; do
  [[ $message == *"$part"* ]] || fail "the message does not say '$part': $(flat "$message")"
done
holds 1 "the running copy played from a bad file" log_lines
expect 5 "the running copy started something" control_is "$main" 开始点击 enabled enabled
expect 5 "the running copy showed a message" no_window '\u9519\u8bef'
expect 5 "the running copy's list changed" has_text "$window" "共 4 步"
note "a bad file ended with code 2: $(flat "$message")"

# The stop hotkey, switched on at the start, ends a recording as Escape does: the program hands the
# recording its key, which is not kept, and the hotkey stops it.
click_control "$window" 录制
expect 5 "录制 did not start a recording" has_text "$window" 停止录制
before=$(log_lines)
read -r x y button <<<"${points[0]}"
xdotool mousemove "$x" "$y" click "${xbutton[$button]}" sleep 0.3 key ctrl+F6
expect 10 "the stop hotkey did not end the recording" has_text "$window" 录制
expect 5 "the recording ended by the stop hotkey is not the one click: the hotkey was kept, or the click lost" \
  has_text "$window" "共 1 步"
expect 5 "the target did not see the click" lines_at_least $((before + 2))
# (The system takes a hotkey's press; its release goes on to the window in front, as on Windows.)
! sed -n "$((before + 1)),\$p" "$log" | grep -q '^keydown 117 ' ||
  fail "the stop hotkey's F6 reached the target: $(flat "$(sed -n "$((before + 1)),\$p" "$log")")"
note "the stop hotkey ended a recording of one click; the target saw: $(flat "$(sed -n "$((before + 1)),\$p" "$log")")"
echo "PASS"
