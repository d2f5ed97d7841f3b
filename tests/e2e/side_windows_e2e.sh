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

rect_of() { probe info "$1" | sed -E 's/.*rect=([-0-9]+) ([-0-9]+) ([0-9]+) ([0-9]+).*/\1 \2 \3 \4/'; }

start_program
popup=$(probe wait info 30) || fail "the sponsor popup did not appear"
# 242 x 225 pixels at 96 DPI, coming to rest on the bottom-right corner of the 1280 x 1024 screen.
rest="1038 799 242 225"
tops=()
for _ in $(seq 1 60); do
  r=$(rect_of "$popup")
  read -r x y w h <<<"$r"
  [ "$x $w $h" = "1038 242 225" ] || fail "the popup is at $r, not flush with the right edge"
  tops+=("$y")
  [ "$r" = "$rest" ] && break
  sleep 0.05
done
[ "$r" = "$rest" ] || fail "the popup did not come to rest in the corner (at $r)"
[ "${#tops[@]}" -ge 2 ] || fail "the popup was already at rest when first seen: no rise observed"
prev=100000
for y in "${tops[@]}"; do
  [ "$y" -le "$prev" ] || fail "the popup moved down while rising (${tops[*]})"
  prev=$y
done
note "the popup rose through ${tops[*]} to rest at $rest"
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
sleep 0.5
[ "$(rect_of "$popup")" = "$rest" ] || fail "the popup left its corner"
probe tree "$popup" | grep -q $'\tVorlim之家$' || fail "the popup has no site name"
if [ -n "$shots" ]; then
  xdotool mousemove 640 300
  sleep 0.3
  import -window root -crop 242x225+1038+799 "$shots/sponsor-popup.png"
fi

# The close image sinks it out of sight, then it is gone.
click_control "$popup" 关闭
sleep 0.3
read -r _ y1 _ _ < <(rect_of "$popup") || true
[ -z "${y1:-}" ] || [ "$y1" -gt 799 ] || fail "the popup did not start sinking (top $y1)"
probe gone info 10 || fail "the popup is still there after sliding out"
note "the popup slid away and unloaded"

# About from the main window's image, feedback from its link.
click_control "$main" 关于
about=$(probe wait '\u5173\u4e8e' 10) || fail "the About window did not open"
tree=$(probe tree "$about")
for caption in 软件名：Vorlim 软件版本：2.0 BUG/意见反馈 软件简介 " www.vorlim.example"; do
  echo "$tree" | awk -F'\t' -v t="$caption" '$7 == t { found = 1 } END { exit !found }' || fail "'$caption' missing"
done
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r ax ay aw ah < <(rect_of "$about")
  import -window root -crop "${aw}x${ah}+${ax}+${ay}" "$shots/about.png"
fi
click_control "$about" BUG/意见反馈
feedback=$(probe wait '\u610f\u89c1\u53cd\u9988' 10) || fail "the feedback window did not open"
probe tree "$feedback" | grep -q $'\t输入您的Email或QQ$' || fail "the contact field lacks its initial text"
probe tree "$feedback" | grep -q $'\t输入反馈内容$' || fail "the content field lacks its initial text"
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r fx fy fw fh < <(rect_of "$feedback")
  import -window root -crop "${fw}x${fh}+${fx}+${fy}" "$shots/feedback.png"
fi

# Submit with the initial texts: the browser starts hidden with the address, then the thank-you.
click_control "$feedback" 提交
thanks=$(probe wait '\u8c22\u8c22' 10) || fail "no thank-you message"
probe tree "$thanks" | grep -q $'\t谢谢您的意见，我们会尽快处理的!$' || fail "the thank-you has the wrong text"
wait_for 10 test -s "$record" || fail "no browser was started"
expected='"C:\Program Files\Internet Explorer\iexplore.exe" "http://www.vorlim.example/feedback/index.asp?name=%CA%E4%C8%EB%C4%FA%B5%C4Email%BB%F2QQ&pass=%CA%E4%C8%EB%B7%B4%C0%A1%C4%DA%C8%DD"'
line=$(head -n 1 "$record" | tr -d '\r')
[ "$line" = "hidden	$expected" ] || fail "the browser started as: $line"
[ "$(wc -l <"$record")" -eq 1 ] || fail "more than one browser start"
note "the browser got the feedback address, hidden"
ok=$(probe tree "$thanks" | awk -F'\t' '$2 == "Button" { print; exit }')
# shellcheck disable=SC2086
xdotool mousemove $(centre "$ok") click 1
probe gone '\u8c22\u8c22' 10 || fail "the thank-you message stays"
after=$(probe tree "$feedback")
echo "$after" | grep -q $'\t输入您的Email或QQ$' || fail "the texts changed after the submit: $after"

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
click_control "$main" 搜索
wait_for 10 bash -c "$(declare -f probe search_windows); E2E_BUILD=$E2E_BUILD; [ -n \"\$(search_windows)\" ]" \
  || fail "the search window did not open"
search=$(search_windows)
if [ -n "$shots" ]; then
  xdotool mousemove 1200 100
  sleep 0.3
  read -r sx sy sw sh < <(rect_of "$search")
  import -window root -crop "${sw}x${sh}+${sx}+${sy}" "$shots/search.png"
fi
click_control "$main" 搜索
sleep 0.5
[ "$(search_windows)" = "$search" ] || fail "not the one search window after the second click: $(search_windows)"
read -r sx sy sw sh < <(rect_of "$search")
xdotool mousemove $((sx + sw - 10)) $((sy + 8)) click 1
# By its handle: the image's tip may keep the same title.
wait_for 10 bash -c "$(declare -f probe); E2E_BUILD=$E2E_BUILD; ! probe info $search >/dev/null" \
  || fail "the search window did not close"
note "search window opened once and closed"
