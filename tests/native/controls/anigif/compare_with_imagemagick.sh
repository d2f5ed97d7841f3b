#!/usr/bin/env bash
# compare_with_imagemagick.sh GIFDUMP PAM_COMPARE ANIGIF_SAMPLES
# Every displayed frame that gifdump --frames writes must equal, pixel for pixel, what ImageMagick's
# `convert -coalesce` makes of the same file; fully transparent pixels are equal whatever their colour. Our image
# is the frames' extent, not the logical screen, so ImageMagick's canvas is cropped to it first.
# The GIFs come from our recipes (anigif_samples) and from ImageMagick itself. Exit 77 (skipped) without it.
set -euo pipefail
gifdump=$1 pam_compare=$2 samples=$3

# /usr/local/bin/convert may be a wrapper that changes some outputs: take the real binary.
convert=""
for candidate in /usr/bin/convert-im6.q16 /usr/bin/convert-im6 /usr/bin/convert; do
  if [ -x "$candidate" ]; then convert=$candidate; break; fi
done
if [ -z "$convert" ]; then
  echo "ImageMagick is not installed; skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$samples" "$work"

# Animations as ImageMagick writes them: frame optimisation (cropped frames, transparency, disposals chosen by
# ImageMagick), local colour tables from per-frame quantisation, interlacing, explicit disposals.
"$convert" rose: -resize 64x42! \( +clone -roll +9+0 \) \( +clone -roll +9+3 \) \( +clone -roll +0+7 \) \
  -set delay 10 -layers Optimize -loop 0 "$work/im_rose_optimized.gif"
"$convert" logo: -resize 96x72! \( +clone -rotate 30 -gravity center -extent 96x72 \) \
  \( +clone -rotate 30 -gravity center -extent 96x72 \) -set delay 8 -interlace GIF "$work/im_logo_interlaced.gif"
# (Not -layers Optimize here: it may put disposal 3 on frame 1, which we read as 0 and ImageMagick honours.)
"$convert" -size 48x48 -dispose Background -delay 10 \
  \( xc:none -fill red -draw "circle 12,12 12,4" \) \( xc:none -fill blue -draw "circle 30,24 30,14" \) \
  \( xc:none -fill green -draw "rectangle 5,30 40,44" \) "$work/im_background.gif"
"$convert" -size 48x48 xc:yellow -dispose Previous -delay 10 \
  \( -size 16x16 xc:red -set page +4+4 \) \( -size 16x16 xc:blue -set page +20+20 \) \
  \( -size 30x10 xc:none -fill black -draw "rectangle 0,0 14,9" -set page +10+30 \) "$work/im_previous.gif"

failures=0
checked=0
for gif in "$work"/*.gif; do
  name=$(basename "$gif" .gif)
  mkdir "$work/$name.ours" "$work/$name.theirs"
  if ! "$gifdump" --frames "$work/$name.ours" "$gif" >"$work/$name.txt"; then
    echo "$name: gifdump failed"; cat "$work/$name.txt"; failures=$((failures + 1)); continue
  fi
  size=$(sed -n 's/^image: \([0-9]*\) x \([0-9]*\),.*/\1x\2/p' "$work/$name.txt")
  "$convert" "$gif" -coalesce -crop "$size+0+0" +repage -depth 8 +adjoin "rgba:$work/$name.theirs/frame_%03d.rgba"
  ours=$(ls "$work/$name.ours" | wc -l)
  theirs=$(ls "$work/$name.theirs" | wc -l)
  if [ "$ours" -ne "$theirs" ]; then
    echo "$name: $ours frames here, $theirs from ImageMagick"; failures=$((failures + 1)); continue
  fi
  differing=0
  for ((i = 0; i < ours; i++)); do
    checked=$((checked + 1))
    if ! "$pam_compare" "$work/$name.ours/$(printf 'frame_%03d.pam' $((i + 1)))" \
      "$work/$name.theirs/$(printf 'frame_%03d.rgba' "$i")"; then
      echo "$name: frame $((i + 1)) differs"; differing=$((differing + 1))
    fi
  done
  if [ "$differing" -eq 0 ]; then
    echo "$name: $ours frames ($size) agree"
  else
    cat "$work/$name.txt"; failures=$((failures + differing))
  fi
done
echo "$checked frames checked, $failures differences"
[ "$failures" -eq 0 ]
