#!/usr/bin/env bash
# The feedback window's animated picture plays on the screen: screenshots of its view over two seconds and
# more each show one of the nine frames (as ImageMagick composes the stored file, over the window's colour),
# and together they show all nine in order.
source "$(dirname "$0")/lib.sh" "$1"
shots=${E2E_SHOTS:-}

start_program
main=$(probe wait VorlimV2.0 30) || fail "the main window did not appear"
click_control "$main" 关于
about=$(probe wait '\u5173\u4e8e' 10) || fail "the About window did not open"
click_control "$about" BUG/意见反馈
feedback=$(probe wait '\u610f\u89c1\u53cd\u9988' 10) || fail "the feedback window did not open"
view=$(probe tree "$feedback" | awk -F'\t' '$2 == "VorlimAniGIF" { print; exit }')
[ -n "$view" ] || fail "the feedback window has no GIF view"
read -r vx vy vw vh < <(echo "$view" | cut -f6)
[ "$vw $vh" = "146 33" ] || fail "the view is $vw x $vh, not the picture's 146 x 33"
xdotool mousemove 5 5  # the pointer away from the window
sleep 0.5

frames=$E2E_DIR/frames
mkdir -p "$frames"
end=$((SECONDS + 3))
n=0
while [ $SECONDS -lt $end ]; do
  n=$((n + 1))
  import -window root -crop "${vw}x${vh}+${vx}+${vy}" "$frames/shot$(printf %03d $n).png"
done
[ "$n" -ge 12 ] || fail "only $n screenshots in 3 seconds"

# The window's colour shows at the top-right corner, transparent in every frame.
background=$(convert "$frames/shot001.png" +repage -crop 1x1+145+0 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1)
convert "$E2E_ROOT/resources/feedback.gif" -coalesce -crop 146x33+0+0 +repage -background "$background" \
  -alpha remove -alpha off "$frames/expected%d.png"
declare -A frame_of
for i in $(seq 0 8); do
  sum=$(convert "$frames/expected$i.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
  frame_of[$sum]=$((i + 1))
done
[ "${#frame_of[@]}" -eq 9 ] || fail "the nine frames are not all different"

seen=()
for shot in "$frames"/shot*.png; do
  sum=$(convert "$shot" -depth 8 rgb:- | md5sum | cut -d' ' -f1)
  f=${frame_of[$sum]:-}
  [ -n "$f" ] || { [ -z "$shots" ] || cp "$shot" "$shots/gif-view-unknown.png"; fail "$(basename "$shot") shows no frame of the picture"; }
  [ "${#seen[@]}" -gt 0 ] && [ "${seen[-1]}" = "$f" ] && continue
  seen+=("$f")
done
note "frames on screen: ${seen[*]}"
# Each change goes to the next frame, 9 to 1 included, and every frame showed.
for ((i = 1; i < ${#seen[@]}; i++)); do
  [ "${seen[i]}" -eq $((seen[i - 1] % 9 + 1)) ] || fail "frame ${seen[i]} came after ${seen[i - 1]}"
done
[ "${#seen[@]}" -ge 10 ] || fail "only ${#seen[@]} frame changes were seen"
if [ -n "$shots" ]; then
  convert "$frames"/expected?.png -append "$shots/gif-view-frames.png"
fi
note "the feedback picture played its nine frames in order"
