#!/usr/bin/env bash
# Draws the client's built-in pictures with ImageMagick: the caption and control glyphs, the
# two window backgrounds, the login window's five icons and the application icon, plus a
# contact sheet of all of them in docs/pictures.png.
#
# The output is deterministic (no timestamps, no random input): running it again gives the
# same bytes, so the committed files only change when this script does.
#
#   bash tools/make-pictures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/resources/pictures"
IM=/usr/bin/convert          # the distribution's ImageMagick, not whatever is first on PATH
FONT=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$root/docs"

# Theme colour of the skin, RGB(0x51, 0xAE, 0x51), and its shades.
THEME='#51AE51'
THEME_DARK='#3E9A48'
THEME_LIGHT='#6CC46C'

# Glyphs are drawn 8 times larger and averaged down, which gives clean anti-aliased edges.
S=8
# User units are output pixels; a stroke at x + 0.5 runs along the middle of column x.
AFFINE="affine $S,0,0,$S,-0.5,-0.5"
DOWN="$(awk "BEGIN { print 100 / $S }")%"   # back to output size, averaging each S x S block
# PNG without time chunks, always 8-bit RGBA.
PNG_OPTS=(-strip -define png:exclude-chunks=date,time +set date:create +set date:modify)

# rect X0 Y0 X1 Y1: an MVG rectangle covering output pixels X0..X1-1, Y0..Y1-1 exactly
# (ImageMagick's rectangle corners are pixel centres, inclusive).
rect() { echo "rectangle $(($1 * S)),$(($2 * S)) $(($3 * S - 1)),$(($4 * S - 1))"; }

# glyph NAME W H SHAPES_FN: a light glyph with a soft shadow one pixel below it.
# SHAPES_FN COLOUR prints the MVG of the glyph's strokes (to be drawn with $AFFINE) and
# RECTS_FN COLOUR (optional, $5) its pixel-exact rectangles.
render_glyph() {
  local name=$1 w=$2 h=$3 shapes=$4 rects=${5:-}
  local shadow='rgba(0,0,0,0.30)'
  local args=(-size $((w * S))x$((h * S)) xc:none)
  # Shadow first, one pixel lower.
  args+=(-draw "affine $S,0,0,$S,-0.5,$((S - 1)).5 $($shapes "$shadow")")
  [ -n "$rects" ] && args+=(-draw "translate 0,$S $($rects "$shadow")")
  args+=(-draw "$AFFINE $($shapes white)")
  [ -n "$rects" ] && args+=(-draw "$($rects white)")
  "$IM" "${args[@]}" -scale "$DOWN" "$work/$name.png"
}

# Light separator lines of the caption buttons: a line along the top edge and, on the sides
# given, lines fading downwards.
caption_lines() {  # file width height sides...
  local file=$1 w=$2 h=$3; shift 3
  local ops=(-fill 'rgba(255,255,255,0.55)' -draw "rectangle 0,0 $((w - 1)),0")
  local side x
  for side in "$@"; do
    x=0; [ "$side" = right ] && x=$((w - 1))
    ops+=(\( -size 1x$((h - 1)) 'gradient:rgba(255,255,255,0.40)-rgba(255,255,255,0.02)' \)
          -geometry +$x+1 -compose Over -composite)
  done
  "$IM" "$file" "${ops[@]}" "$file"
}

# --- caption glyphs (26 x 18, the close button 38 x 18) ---

help_strokes() {
  echo "fill none stroke $1 stroke-width 1.25 stroke-linejoin round
    path 'M 9.5,4.5 H 16.5 Q 18.5,4.5 18.5,6.5 V 10.5 Q 18.5,12.5 16.5,12.5 H 12.8 L 10.2,15.2 V 12.5 H 9.5 Q 7.5,12.5 7.5,10.5 V 6.5 Q 7.5,4.5 9.5,4.5 Z'
    fill $1 stroke none circle 10.5,8.5 10.5,9.45 circle 13,8.5 13,9.45 circle 15.5,8.5 15.5,9.45"
}
menu_strokes() { echo "fill none stroke $1 stroke-width 1 rectangle 9.5,3.5 16.5,14.5"; }
menu_rects() { echo "fill $1 $(rect 11 6 15 7) $(rect 11 8 15 9) $(rect 11 10 15 11) $(rect 11 12 14 13)"; }
minimize_strokes() { echo ""; }
minimize_rects() { echo "fill $1 $(rect 9 11 17 13)"; }
maximize_strokes() { echo "fill none stroke $1 stroke-width 1 rectangle 8.5,4.5 17.5,13.5"; }
maximize_rects() { echo "fill $1 $(rect 8 4 18 6)"; }
restore_strokes() {
  echo "fill none stroke $1 stroke-width 1 polyline 10.5,6 10.5,3.5 18.5,3.5 18.5,11.5 16,11.5
    rectangle 7.5,6.5 15.5,13.5"
}
restore_rects() { echo "fill $1 $(rect 10 4 19 5) $(rect 7 6 16 8)"; }
close_strokes() {
  echo "fill none stroke $1 stroke-width 1.7 stroke-linecap round line 14.5,4.5 23.5,13.5 line 23.5,4.5 14.5,13.5"
}

render_glyph caption_help 26 18 help_strokes
render_glyph caption_menu 26 18 menu_strokes menu_rects
render_glyph caption_minimize 26 18 minimize_strokes minimize_rects
render_glyph caption_maximize 26 18 maximize_strokes maximize_rects
render_glyph caption_restore 26 18 restore_strokes restore_rects
render_glyph caption_close 38 18 close_strokes
caption_lines "$work/caption_help.png" 26 18
caption_lines "$work/caption_menu.png" 26 18
caption_lines "$work/caption_minimize.png" 26 18 left
caption_lines "$work/caption_maximize.png" 26 18 left
caption_lines "$work/caption_restore.png" 26 18 left
caption_lines "$work/caption_close.png" 38 18 left right

# Dialog close: a white X with grey edges, no lines.
"$IM" -size $((38 * S))x$((18 * S)) xc:none \
  -draw "$AFFINE fill none stroke-linecap round stroke '#7A7A7A' stroke-width 3.4 line 14.5,4.5 23.5,13.5 line 23.5,4.5 14.5,13.5" \
  -draw "$AFFINE fill none stroke-linecap round stroke white stroke-width 1.7 line 14.5,4.5 23.5,13.5 line 23.5,4.5 14.5,13.5" \
  -scale "$DOWN" "$work/dialog_close.png"

# --- tick (13 x 12): dark green on transparent white ---
# The check-box painter recolours it from the brightness of each pixel, so the edges are
# blends towards white and the ground is white at alpha 0.
tick_path='path "M 1.2,6.2 L 4.9,9.9 L 11.9,1.4"'
"$IM" \( -size $((13 * S))x$((12 * S)) xc:white \
         -draw "$AFFINE fill none stroke '#1B5E20' stroke-width 2.1 stroke-linecap round stroke-linejoin round $tick_path" \
         -scale "$DOWN" \) \
      \( -size $((13 * S))x$((12 * S)) xc:black \
         -draw "$AFFINE fill none stroke white stroke-width 2.1 stroke-linecap round stroke-linejoin round $tick_path" \
         -scale "$DOWN" \) \
      -alpha off -compose CopyOpacity -composite "$work/tick.png"

# --- arrows: solid black triangles, rows or columns of 7, 5, 3 and 1 pixels ---
arrow() {  # name w h rectangles...
  local name=$1 w=$2 h=$3; shift 3
  "$IM" -size ${w}x${h} xc:none +antialias -fill black -draw "$*" "$work/$name.png"
}
arrow arrow_down 7 4 "rectangle 0,0 6,0 rectangle 1,1 5,1 rectangle 2,2 4,2 point 3,3"
arrow arrow_up 7 4 "rectangle 0,3 6,3 rectangle 1,2 5,2 rectangle 2,1 4,1 point 3,0"
arrow arrow_left 4 7 "rectangle 3,0 3,6 rectangle 2,1 2,5 rectangle 1,2 1,4 point 0,3"
arrow arrow_right 4 7 "rectangle 0,0 0,6 rectangle 1,1 1,5 rectangle 2,2 2,4 point 3,3"

# --- icons: a rounded tile with a vertical gradient and a white symbol ---
tile() {  # top bottom size; corners rounded by 7/32 of the size
  local n=$(($3 * S)) r=$(($3 * 7 * S / 32))
  echo "push defs push gradient tile linear 0,0 0,$n stop-color '$1' 0 stop-color '$2' 1 pop gradient pop defs
        fill url(#tile) stroke none roundrectangle $((S / 2)),$((S / 2)) $((n - S / 2 - 1)),$((n - S / 2 - 1)) $r,$r"
}
icon() {  # name top bottom size symbol
  "$IM" -size $(($4 * S))x$(($4 * S)) xc:none -draw "$(tile "$2" "$3" "$4")" \
    -draw "$AFFINE $5" -scale "$DOWN" "$work/$1.png"
}
WHITE_LINE="fill none stroke white stroke-linecap round stroke-linejoin round"
icon login_icon_1 '#66C766' "$THEME_DARK" 32 \
  "$WHITE_LINE stroke-width 1.7 circle 16,16 16,7 ellipse 16,16 4.2,9 0,360
   line 7.5,16 24.5,16 line 9,11.5 23,11.5 line 9,20.5 23,20.5"
icon login_icon_2 '#4FA3E8' '#2C6FB6' 32 \
  "fill white stroke none rectangle 8,17 11.5,24 rectangle 14.25,12 17.75,24 rectangle 20.5,8 24,24"
icon login_icon_3 '#F5B24A' '#DB7E22' 32 \
  "$WHITE_LINE stroke-width 1.8 circle 16,16 16,7 line 16,16 16,10 line 16,16 20.5,18.5 fill white stroke none circle 16,16 16,17.2"
icon login_icon_4 '#A283E0' '#6E4DBA' 32 \
  "fill white stroke none stroke-linejoin round polygon 18.5,6 9.5,18 15.5,18 13.5,26 22.5,13.5 16.5,13.5"
icon login_icon_5 '#3CC2B0' '#1B8C80' 32 \
  "$WHITE_LINE stroke-width 1.8 path 'M 16,6.5 L 24,9.5 V 15 C 24,20.5 20.5,24 16,25.8 C 11.5,24 8,20.5 8,15 V 9.5 Z'
   polyline 12.3,15.8 15,18.5 19.8,13"

# The application icon: the theme tile with a rising traffic line, drawn per size.
for size in 16 32 48; do
  k=$(awk "BEGIN { print $size / 32 }")
  "$IM" -size $((size * S))x$((size * S)) xc:none -draw "$(tile "$THEME_LIGHT" "$THEME_DARK" "$size")" \
    -draw "affine $(awk "BEGIN { print $S * $k }"),0,0,$(awk "BEGIN { print $S * $k }"),-0.5,-0.5
           $WHITE_LINE stroke-width 2.8 polyline 8,22.5 13.5,16.5 18,19.5 23,12.5
           fill white stroke none polygon 26,8.5 18.8,9.6 24.9,15.7" \
    -scale "$DOWN" "$work/app_$size.png"
done

# --- backgrounds ---
# A green header whose lower edge is a soft wave with a light rim, a second faint wave under
# it, a few circles of light in the header, over a pale body. EDGE is the wave as a path from
# the right edge back to the left, RIM the same curve as a line, BELOW a band under it.
main_bg() {
  local w=1000 h=491
  local edge='V 96 C 800,128 560,70 330,104 C 200,122 90,114 0,98'
  local rim='M 1000,96 C 800,128 560,70 330,104 C 200,122 90,114 0,98'
  local below='M 1000,110 C 800,146 560,88 330,124 C 200,142 90,132 0,116 L 0,98 C 90,114 200,122 330,104 C 560,70 800,128 1000,96 Z'
  "$IM" -size ${w}x${h} gradient:'#EDF6ED'-'#F9FCF9' \
    \( -size ${w}x${h} xc:none -fill 'rgba(81,174,81,0.20)' -draw "path '$below'" -blur 0x2 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none \
       -draw "push defs push gradient hdr linear 0,0 0,130 stop-color '$THEME_DARK' 0 stop-color '$THEME' 1 pop gradient pop defs
              fill url(#hdr) path 'M 0,0 H $w $edge Z'" \
       -draw "fill rgba(255,255,255,0.09) circle 840,28 840,78 circle 735,70 735,92 circle 930,64 930,80
              circle 560,10 560,60 circle 120,22 120,48" -blur 0x1 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none -fill none -stroke 'rgba(255,255,255,0.75)' -strokewidth 2 -draw "path '$rim'" \
       -blur 0x0.7 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none -fill none -stroke 'rgba(81,174,81,0.13)' -strokewidth 2 \
       -draw "path 'M 0,420 C 250,380 600,470 1000,400'" -draw "path 'M 0,452 C 300,412 650,500 1000,432'" \
       -blur 0x1 \) -compose Over -composite \
    -strip -quality 90 -sampling-factor 2x2 "$1"
}
main_bg "$out/main_background.jpg"

# Login window (703 x 439, drawn at its own size): the same header, a faint globe of lines on
# the open left side and a footer band behind the row of icons.
login_bg() {
  local w=703 h=439
  local edge='V 84 C 560,108 400,62 230,92 C 140,106 60,100 0,90'
  local rim='M 703,84 C 560,108 400,62 230,92 C 140,106 60,100 0,90'
  local below='M 703,98 C 560,126 400,80 230,112 C 140,126 60,118 0,108 L 0,90 C 60,100 140,106 230,92 C 400,62 560,108 703,84 Z'
  "$IM" -size ${w}x${h} gradient:'#EDF6ED'-'#F8FBF8' \
    \( -size ${w}x${h} xc:none -fill 'rgba(81,174,81,0.20)' -draw "path '$below'" -blur 0x2 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none \
       -draw "push defs push gradient hdr linear 0,0 0,110 stop-color '$THEME_DARK' 0 stop-color '$THEME' 1 pop gradient pop defs
              fill url(#hdr) path 'M 0,0 H $w $edge Z'" \
       -draw "fill rgba(255,255,255,0.09) circle 610,26 610,70 circle 520,62 520,80 circle 90,20 90,44" \
       -blur 0x1 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none -fill none -stroke 'rgba(255,255,255,0.75)' -strokewidth 2 -draw "path '$rim'" \
       -blur 0x0.7 \) -compose Over -composite \
    \( -size ${w}x${h} xc:none -fill none -stroke 'rgba(62,154,72,0.14)' -strokewidth 1.5 \
       -draw "circle 235,238 235,143 ellipse 235,238 42,95 0,360 ellipse 235,238 80,95 0,360" \
       -draw "line 140,238 330,238 path 'M 152,190 Q 235,204 318,190' path 'M 152,286 Q 235,272 318,286'" \
       -stroke 'rgba(62,154,72,0.10)' -draw "ellipse 235,238 145,38 0,360" \
       -fill 'rgba(81,174,81,0.25)' -stroke none \
       -draw "circle 380,238 380,242 circle 178,160 178,163 circle 300,316 300,319" \) -compose Over -composite \
    \( -size ${w}x73 gradient:'rgba(81,174,81,0.08)'-'rgba(81,174,81,0.15)' \) -geometry +0+366 -compose Over -composite \
    -fill 'rgba(81,174,81,0.30)' -draw "rectangle 0,366 $((w - 1)),366" \
    -fill 'rgba(255,255,255,0.85)' -draw "rectangle 0,367 $((w - 1)),367" \
    -type TrueColor "${PNG_OPTS[@]}" "PNG24:$1"
}
login_bg "$out/login_background.png"

# --- write the glyphs and icons as 8-bit RGBA PNG, and the application icon ---
for f in "$work"/caption_*.png "$work"/dialog_close.png "$work"/tick.png "$work"/arrow_*.png "$work"/login_icon_*.png; do
  "$IM" "$f" "${PNG_OPTS[@]}" "PNG32:$out/$(basename "$f")"
done
"$IM" "$work/app_16.png" "$work/app_32.png" "$work/app_48.png" -strip "$root/resources/app.ico"

# --- contact sheet ---
# Glyphs magnified 4 times (pixels kept square) on the theme colour and on a light ground, so
# that both light and dark glyphs show; backgrounds at half size.
label() {  # in out text
  "$IM" "$1" -background '#FFFFFF' -gravity south -font "$FONT" -pointsize 12 -fill '#333333' \
    -splice 0x18 -annotate +0+2 "$3" -bordercolor '#FFFFFF' -border 6 "$2"
}
magnify() {  # name ground zoom
  local w h
  w=$(( $("$IM" "$out/$1.png" -format %w info:) * $3 )); h=$(( $("$IM" "$out/$1.png" -format %h info:) * $3 ))
  "$IM" "$out/$1.png" -filter point -resize $((100 * $3))% \
    \( +clone -alpha opaque -fill "$2" -colorize 100 \) +swap -compose Over -composite \
    -background white -gravity center -extent $((w > 110 ? w : 110))x$h "$work/m_$1.png"
  label "$work/m_$1.png" "$work/t_$1.png" "$1"
}
for g in caption_help caption_menu caption_minimize caption_maximize caption_restore caption_close; do
  magnify $g "$THEME" 4
done
for g in dialog_close tick arrow_up arrow_down arrow_left arrow_right; do magnify $g '#DDE6DD' 4; done
for i in 1 2 3 4 5; do magnify login_icon_$i '#FFFFFF' 2; done
"$IM" "$out/main_background.jpg" -resize 50% "$work/main_half.png"
label "$work/main_half.png" "$work/t_main.png" "main_background.jpg 1000x491 (50%)"
"$IM" "$out/login_background.png" -resize 50% "$work/login_half.png"
label "$work/login_half.png" "$work/t_login.png" "login_background.png 703x439 (50%)"
"$IM" -background none "$work/app_16.png" "$work/app_32.png" "$work/app_48.png" -gravity south +append +repage \
  -background white -flatten "$work/app_row.png"
label "$work/app_row.png" "$work/t_app.png" "app.ico 16/32/48"

"$IM" -background white \
  \( "$work/t_main.png" "$work/t_login.png" -gravity north +append \) \
  \( "$work"/t_caption_{help,menu,minimize,maximize,restore,close}.png -gravity south +append \) \
  \( "$work/t_dialog_close.png" "$work/t_tick.png" "$work"/t_arrow_*.png -gravity south +append \) \
  \( "$work"/t_login_icon_*.png "$work/t_app.png" -gravity south +append \) \
  -gravity northwest -append -bordercolor white -border 10 \
  "${PNG_OPTS[@]}" "PNG24:$root/docs/pictures.png"

echo "pictures written to $out, resources/app.ico and docs/pictures.png"
