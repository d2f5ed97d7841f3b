#!/usr/bin/env bash
# The side windows: the sponsor popup rises into the bottom-right corner and slides away on its close
# image; About opens from the main window, feedback from About, and a submit starts the browser (here a
# recorder in the browser's place) hidden, with the feedback address; the search window opens and closes.
source "$(dirname "$0")/lib.sh" "$1"
shots=${E2E_SHOTS:-}

# The browser's fixed path holds the recorder for this journey; the prefix gets its own program back after.
ie="$WINEPREFIX/drive_c/Program Files/Internet Explorer/iexplore.exe"
record="$WINEPREFIX/drive_c/browser-starts.txt"
mkdir -p "$(dirname "$ie")"
[ ! -e "$ie" ] || cp "$ie" "$E2E_DIR/iexplore.saved"
cp "$E2E_BUILD/e2e-tools/browser_recorder.exe" "$ie"
rm -f "$record"
restore_browser() {
  if [ -e "$E2E_DIR/iexplore.saved" ]; then cp "$E2E_DIR/iexplore.saved" "$ie"; else rm -f "$ie"; fi
  rm -f "$record"
  e2e_finish
}
trap restore_browser EXIT

# tracked FILE: the rectangles a `probe track` wrote, checked: the popup stays flush with the right
# edge at its size; prints the tops, in order.
tracked() {
  local x y w h
  while read -r x y w h; do
    [ "$x $w $h" = "1038 242 225" ] || fail "the popup is at $x $y $w $h, not flush with the right edge ($(flat "$(cat "$1")"))"
    number "the popup's top" "$y"
  done < <(tr -d '\r' <"$1")
}
# in_order CMP TOPS...: each top is CMP (-le or -ge) the one before.
in_order() {
  local cmp=$1 prev=$2 y
  shift
  for y in "$@"; do
    [ "$y" "$cmp" "$prev" ] || return 1
    prev=$y
  done
}

# Watched from inside Wine every few ms from the moment it shows, so no step of the rise is missed.
start_program
probe track info 60 1038 799 242 225 >"$E2E_DIR/rise" || fail "the popup did not come to rest in the corner ($(flat "$(cat "$E2E_DIR/rise")"))"
popup=$(probe find info) || fail "the sponsor popup is gone after its rise"
rest="1038 799 242 225"
seen=$(tracked "$E2E_DIR/rise") || exit 1
mapfile -t tops <<<"$seen"
[ "${#tops[@]}" -ge 2 ] || fail "the popup was already at rest when first seen: no rise observed"
in_order -le "${tops[@]}" || fail "the popup moved down while rising (${tops[*]})"
note "the popup rose through ${#tops[@]} places from ${tops[0]} to rest at $rest"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
holds 0.5 "the popup left its corner" rect_of "$popup"
[ "$(rect_of "$popup")" = "$rest" ] || fail "the popup is at $(rect_of "$popup"), not $rest"
expect 5 "the popup has no site name" has_text "$popup" Vorlim之家
if [ -n "$shots" ]; then
  xdotool mousemove 640 300
  sleep 0.3
  import -window root -crop 242x225+1038+799 "$shots/sponsor-popup.png"
fi

# The close image sinks it out of sight, then it is gone: watched from before the click until then.
# Straight from Wine, not through `probe`, which prints only when done.
wine "$E2E_BUILD/e2e-tools/probe.exe" track info 30 >"$E2E_DIR/sink" 2>/dev/null &
tracker=$!
expect 10 "the popup's watch did not start" test -s "$E2E_DIR/sink"
click_control "$popup" 关闭
wait "$tracker" || fail "the popup did not slide out and unload ($(flat "$(cat "$E2E_DIR/sink")"))"
seen=$(tracked "$E2E_DIR/sink") || exit 1
mapfile -t tops <<<"$seen"
[ "${tops[0]}" = 799 ] || fail "the popup was not at rest before the click (${tops[*]})"
[ "${#tops[@]}" -ge 2 ] || fail "the popup vanished without sinking"
in_order -ge "${tops[@]}" || fail "the popup moved up while sinking (${tops[*]})"
probe gone info 10 || fail "the popup is still there after sliding out"
note "the popup sank through ${#tops[@]} places to ${tops[-1]} and unloaded"

# About from the main window's image, feedback from its link.
click_control "$main" 关于
about=$(probe wait '\u5173\u4e8e' 10) || fail "the About window did not open"
for caption in 软件名：Vorlim 软件版本：2.0 BUG/意见反馈 软件简介 " www.vorlim.example"; do
  expect 5 "'$caption' missing" has_text "$about" "$caption"
done
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r ax ay aw ah < <(rect_of "$about")
  import -window root -crop "${aw}x${ah}+${ax}+${ay}" "$shots/about.png"
fi
click_control "$about" BUG/意见反馈
feedback=$(probe wait '\u610f\u89c1\u53cd\u9988' 10) || fail "the feedback window did not open"
expect 5 "the contact field lacks its initial text" has_text "$feedback" 输入您的Email或QQ
expect 5 "the content field lacks its initial text" has_text "$feedback" 输入反馈内容
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r fx fy fw fh < <(rect_of "$feedback")
  import -window root -crop "${fw}x${fh}+${fx}+${fy}" "$shots/feedback.png"
fi

# Submit with the initial texts: the browser starts hidden with the address, then the thank-you.
click_control "$feedback" 提交
thanks=$(probe wait '\u8c22\u8c22' 10) || fail "no thank-you message"
expect 5 "the thank-you has the wrong text" has_text "$thanks" 谢谢您的意见，我们会尽快处理的!
expect 10 "no browser was started" test -s "$record"
expected='"C:\Program Files\Internet Explorer\iexplore.exe" "http://www.vorlim.example/feedback/index.asp?name=%CA%E4%C8%EB%C4%FA%B5%C4Email%BB%F2QQ&pass=%CA%E4%C8%EB%B7%B4%C0%A1%C4%DA%C8%DD"'
line=$(head -n 1 "$record" | tr -d '\r')
[ "$line" = "hidden	$expected" ] || fail "the browser started as: $line"
[ "$(wc -l <"$record")" -eq 1 ] || fail "more than one browser start"
note "the browser got the feedback address, hidden"
ok=$(probe tree "$thanks" | awk -F'\t' '$2 == "Button" { print; exit }')
[ -n "$ok" ] || fail "the thank-you has no button: $(probe tree "$thanks" | flat)"
# shellcheck disable=SC2086
xdotool mousemove $(centre "$ok") click 1
probe gone '\u8c22\u8c22' 10 || fail "the thank-you message stays"
has_text "$feedback" 输入您的Email或QQ >"$E2E_DIR/seen" || fail "the texts changed after the submit: $(cat "$E2E_DIR/seen")"

# Closing About (which the feedback window covers) takes the feedback window with it.
probe close "$about"
probe gone '\u5173\u4e8e' 10 || fail "the About window did not close"
probe gone '\u610f\u89c1\u53cd\u9988' 10 || fail "the feedback window stayed after About closed"
note "About and feedback closed together"

# The search window from its image, once however often it is clicked, and away by its close button.
# Windows of that title that carry the search line (the image's tip may share the title).
search_windows() {
  local h
  for h in $(probe windows | awk -F'\t' '$2 == "搜索" { print $1 }'); do
    probe tree "$h" | grep -q $'\t在此您可以轻松使用谷歌搜索$' && echo "$h"
  done
  return 0
}
search_open() { [ -n "$(search_windows)" ]; }
click_control "$main" 搜索
expect 10 "the search window did not open" search_open
search=$(search_windows)
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r sx sy sw sh < <(rect_of "$search")
  import -window root -crop "${sw}x${sh}+${sx}+${sy}" "$shots/search.png"
fi
click_control "$main" 搜索
input_handled "$main"
[ "$(search_windows)" = "$search" ] || fail "not the one search window after the second click: $(search_windows | flat)"
rect=$(rect_of "$search") || fail "the search window is gone"
read -r sx sy sw sh <<<"$rect"
xdotool mousemove $((sx + sw - 10)) $((sy + 8)) click 1
# By its handle: the image's tip may keep the same title.
search_closed() { ! probe info "$search"; }
expect 10 "the search window did not close" search_closed
note "search window opened once and closed"
