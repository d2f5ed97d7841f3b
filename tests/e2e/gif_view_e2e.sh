#!/usr/bin/env bash
# The feedback window's animated picture plays on the screen: screenshots of its view each show one of the
# nine frames (as ImageMagick composes the stored file, over the window's colour), and together they show
# all nine in order.
source "$(dirname "$0")/lib.sh" "$1"
shots=${E2E_SHOTS:-}

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
click_control "$main" 关于
about=$(probe wait '\u5173\u4e8e' 10) || fail "the About window did not open"
click_control "$about" BUG/意见反馈
feedback=$(probe wait '\u610f\u89c1\u53cd\u9988' 10) || fail "the feedback window did not open"
gif_view() { probe tree "$feedback" | awk -F'\t' '$2 == "VorlimAniGIF" { print; found = 1; exit } END { exit !found }'; }
expect 5 "the feedback window has no GIF view" gif_view
rect=$(line_rect "$SEEN")
read -r vx vy vw vh <<<"$rect"
[ "$vw $vh" = "146 33" ] || fail "the view is $vw x $vh, not the picture's 146 x 33"
xdotool mousemove 5 5  # the pointer away from the window
expect 5 "the pointer did not move away" pointer_at 5 5

frames=$E2E_DIR/frames
mkdir -p "$frames"
# The window's colour shows at the top-right corner, transparent in every frame.
import -window root -crop "1x1+$((vx + 145))+$vy" -depth 8 txt:"$frames/corner.txt"
background=$(grep -o '#[0-9A-Fa-f]\{6\}' "$frames/corner.txt" | head -1)
[ -n "$background" ] || fail "no colour read at the view's corner: $(flat "$(cat "$frames/corner.txt")")"
convert "$E2E_ROOT/resources/feedback.gif" -coalesce -crop 146x33+0+0 +repage -background "$background" \
  -alpha remove -alpha off "$frames/expected%d.png"
declare -A frame_of
for i in $(seq 0 8); do
  sum=$(convert "$frames/expected$i.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
  frame_of[$sum]=$((i + 1))
done
[ "${#frame_of[@]}" -eq 9 ] || fail "the nine frames are not all different"

# Screenshots of the view, each timed, until nine frame changes and all nine frames have shown. The
# picture changes every 200 ms (never faster; a busy machine may make it slower), so between two
# shots taken G ms apart at most G / 200 + 1 changes can have passed: each shot must show the same
# frame as the one before or one at most that many steps on, 9 to 1 included.
seen=()
declare -A shown
n=0
end=$(($(now_ms) + 30000))
last_start=0
while [ "${#seen[@]}" -lt 10 ] || [ "${#shown[@]}" -lt 9 ]; do
  [ "$(now_ms)" -lt $end ] || fail "in 30 s the view showed ${#seen[@]} frames in turn (${seen[*]}), ${#shown[@]} of the nine"
  n=$((n + 1))
  shot=$frames/shot$(printf %03d $n).rgb
  start=$(now_ms)
  import -window root -crop "${vw}x${vh}+${vx}+${vy}" -depth 8 "rgb:$shot"
  stop=$(now_ms)
  f=${frame_of[$(md5sum <"$shot" | cut -d' ' -f1)]:-}
  if [ -z "$f" ]; then
    [ -z "$shots" ] || convert -size "${vw}x${vh}" -depth 8 "rgb:$shot" "$shots/gif-view-unknown.png"
    fail "shot $n shows no frame of the picture"
  fi
  shown[$f]=1
  if [ "${#seen[@]}" -gt 0 ] && [ "${seen[-1]}" != "$f" ]; then
    step=$(((f - seen[-1] + 9) % 9))
    most=$(((stop - last_start) / 200 + 1))
    [ "$step" -le "$most" ] || fail "frame $f came $step steps after ${seen[-1]} in $((stop - last_start)) ms (${seen[*]})"
  fi
  [ "${#seen[@]}" -gt 0 ] && [ "${seen[-1]}" = "$f" ] || seen+=("$f")
  last_start=$start
done
note "frames on screen in $n shots: ${seen[*]}"
if [ -n "$shots" ]; then
  convert "$frames"/expected?.png -append "$shots/gif-view-frames.png"
fi
note "the feedback picture played its nine frames in order"
