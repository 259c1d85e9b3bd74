#!/usr/bin/env bash
# Takes docs/gallery.png: the gallery window (tests/gallery) with every skinned control in
# its states, read from the window's own contents on a virtual display once the posed
# states (hover fade included) have settled, with the dropped list laid over it. Needs the Windows build (scripts/build.sh).
#
#   bash scripts/gallery.sh [output.png]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
out=${1:-$ZELVOR_ROOT/docs/gallery.png}
arch=$(zelvor_windows_archs | awk '{print $NF}')
exe="$ZELVOR_BUILD/windows-$arch/tests/gallery/gallery.exe"
[ -x "$exe" ] || { echo "gallery: build $exe first (bash scripts/build.sh $arch)" >&2; exit 1; }
zelvor_start_xvfb
trap 'kill $pid 2>/dev/null || true; zelvor_stop_xvfb' EXIT
bash "$here/wine-run.sh" "$exe" 60 & pid=$!
# The window's title is "控件一览"; wait until it shows, then for the posed states to settle.
wid=
for _ in $(seq 1 300); do
    wid=$(xwininfo -root -tree 2>/dev/null | awk '/"控件一览"/ {print $1; exit}')
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "gallery: the window did not appear" >&2; exit 1; }
# The pointer starts in the middle of the screen, over the gallery's edits: out of the way.
xdotool mousemove 0 0
sleep 2
# On a busy machine the window may still be painting: take the picture once two shots a
# second apart agree.
raw=$(mktemp --suffix=.xwd)
previous=
for _ in $(seq 1 30); do
    # Wine may map the window anew while it settles: find it again and read it once it shows.
    wid=$(xwininfo -root -tree 2>/dev/null | awk '/"控件一览"/ {print $1; exit}')
    if [ -z "$wid" ] || ! xwd -id "$wid" -silent >"$raw" 2>/dev/null; then previous=; sleep 1; continue; fi
    shot=$(md5sum <"$raw")
    [ "$shot" = "$previous" ] && break
    previous=$shot
    sleep 1
done
/usr/bin/convert "xwd:$raw" -strip "$out"
# A dropped list is a window of its own over the gallery, which the gallery's own contents
# leave out: lay every shown unnamed window lying inside the gallery over the picture.
read -r gx gy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
xwininfo -root -children | awk '/^ +0x[0-9a-f]+ \(has no name\)/ {print $1}' | while read -r popup; do
    info=$(xwininfo -id "$popup" 2>/dev/null) || continue
    grep -q 'IsViewable' <<<"$info" || continue
    px=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    py=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    [ "$px" -ge "$gx" ] && [ "$py" -ge "$gy" ] || continue
    xwd -id "$popup" -silent >"$raw" 2>/dev/null || continue
    /usr/bin/convert "$out" "xwd:$raw" -geometry "+$((px - gx))+$((py - gy))" -composite -strip "$out"
done
rm -f "$raw"
echo "gallery: $out"
