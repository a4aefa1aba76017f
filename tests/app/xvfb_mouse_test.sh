#!/usr/bin/env bash
# The body data table of the real program under a virtual X server: "Start" is chosen from the
# menu by its mnemonics, the Moon of the start-up system is found on its orbit and
# right-clicked, its table shows over the scene while the run is paused; a second right-click
# puts the scene back and the run goes on.
#
#   xvfb_mouse_test.sh PROGRAM OUTPUT_DIR
#
# The run is slowed down (--speed) so that the Moon is still under the pointer when the click
# arrives. Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_mouse

# 30 steps a second: the Moon moves about 2.4 pixels a second and takes some three minutes
# for an orbit, so it is found and clicked well within its first quarter.
xvfb_start_program --speed 30

xvfb_find_window "Kulmera v.1.0"

xvfb_client_area "$(shot start)"

# "Oddziaływania &grawitacyjne", "&Start"; then the pointer rests in the scene, where a move
# resumes a run that a key release paused.
xdo mousemove $((cx + 200)) $((cy + 50))
xdo windowfocus --sync "$window"
xdo key alt+g
sleep 0.5
xdo key s
sleep 0.5
xdo mousemove $((cx + 210)) $((cy + 60))
xdo mousemove $((cx + 200)) $((cy + 50))
sleep 3

# The Moon is a light dot of 2 x 2 pixels (the dark blue inverted) on its orbit, 64 pixels
# from the Earth: its top-left pixel.
orbit=$(shot orbit)
moon=$(convert "$orbit" -crop "200x200+$((cx + ox - 100))+$((cy + oy - 100))" txt:- |
    awk -F'[,: ]+' -v ox=100 -v oy=100 '
        /#FFFFBF/ {
            dx = $1 - ox; dy = $2 - oy; d = sqrt(dx * dx + dy * dy)
            if (d < 50 || d > 80) next
            if (!found || dy < my - oy || (dy == my - oy && dx < mx - ox)) { mx = $1; my = $2 }
            found = 1
        }
        END { if (found) print mx - ox, my - oy }')
[[ -n "$moon" ]] || fail "no Moon on its orbit round the Earth (screenshot $orbit)"
read -r mdx mdy <<<"$moon"
mx=$((ox + mdx))
my=$((oy + mdy))
echo "the Moon near ($mx, $my), the Earth at ($ox, $oy)"

xdo mousemove $((cx + mx)) $((cy + my))
xdo click 3
sleep 1

# The table at the pointer, moved left or up to keep it and its shadow in the client area.
xt=$mx
yt=$my
((xt + 195 > right)) && xt=$((right - 195))
((yt + 205 > bottom)) && yt=$((bottom - 205))
table=$(shot table)
failures=0
check() { # file name expected x y (client)
    local got
    got=$(pixel "$1" $((cx + $4)) $((cy + $5)))
    if [[ "${got^^}" != "${3^^}" ]]; then
        echo "FAIL: $2 at ($4, $5): $got, expected $3 (screenshot $1)"
        failures=$((failures + 1))
    fi
}
check "$table" "outer line" "#000000" "$xt" $((yt + 195))
check "$table" "white gap" "#FFFFFF" $((xt + 1)) $((yt + 195))
check "$table" "inner line" "#000000" $((xt + 2)) $((yt + 195))
check "$table" "panel grey" "#C0C0C0" $((xt + 3)) $((yt + 195))
check "$table" "shadow" "#808080" $((xt + 192)) $((yt + 24))
check "$table" "shadow" "#808080" $((xt + 100)) $((yt + 202))
check "$table" "upper separator" "#000000" $((xt + 100)) $((yt + 24))
# The name and the rows are written in black on the grey.
ink=$(convert "$table" -crop "170x180+$((cx + xt + 7))+$((cy + yt + 5))" -fill white \
    +opaque "#000000" -fill black -opaque "#000000" -format "%[fx:1-mean]" info:)
if ! awk -v d="$ink" 'BEGIN { exit !(d > 0.05 && d < 0.6) }'; then
    echo "FAIL: no text in the table (ink fraction $ink, screenshot $table)"
    failures=$((failures + 1))
fi
((failures == 0)) || exit 1

# Paused: nothing on the screen moves.
sleep 1.5
paused=$(shot paused)
changed=$(compare -metric AE "$table" "$paused" null: 2>&1)
[[ "$changed" == 0 ]] || fail "the scene changed while the table was shown ($changed pixels)"

# A right-click elsewhere closes the table and the run goes on.
xdo mousemove $((cx + 150)) $((cy + 20))
xdo click 3
sleep 1
closed=$(shot closed)
check "$closed" "scene under the table" "#000040" $((xt + 3)) $((yt + 195))
check "$closed" "scene under the shadow" "#000040" $((xt + 192)) $((yt + 24))
((failures == 0)) || exit 1
sleep 2
later=$(shot later)
changed=$(compare -metric AE "$closed" "$later" null: 2>&1)
[[ "$changed" =~ ^[0-9]+$ && "$changed" -gt 0 ]] ||
    fail "the run did not go on after the table was closed ($changed pixels changed)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: the Moon's table at ($xt, $yt), paused under it, the run going on after it"
exit 0
