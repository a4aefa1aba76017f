#!/usr/bin/env bash
# The first cosmic-velocity demonstration of the real program under a virtual X server: the
# preset is chosen from the menu "Prędkości kosmiczne", the launch arrow is dragged above the
# Earth, "Start" is chosen, and the satellite's white trace grows along its orbit round the
# Earth in the screenshots.
#
#   xvfb_demo_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_demo

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"

xvfb_client_area "$(shot start)"

# The menu "Prędkości &kosmiczne", by its mnemonic.
demo_menu() {
    xdo key alt+k
    sleep 0.5
}

# "&Pierwsza prędkość kosmiczna".
xdo mousemove $((cx + 200)) $((cy + 50))
xdo windowfocus --sync "$window"
demo_menu
xdo key p
sleep 1
preset=$(shot preset)
# The panel's picture of the demonstration and the Earth at the origin: no longer the scene's
# blue there.
earth=$(pixel "$preset" $((cx + ox)) $((cy + oy)))
[[ "${earth^^}" != "#000040" ]] || fail "no Earth at the origin after the preset ($preset)"

# The launch: 80 points above the Earth's centre (1600 km above its surface) and 75 to the
# right (7500 m/s): an ellipse reaching some 103 points below the Earth.
lx=$((ox + 75))
ly=$((oy - 80))
xvfb_drag_to "$lx" "$ly"
arrow=$(shot arrow)
# The arrow runs along the row of the drag, from the Earth's column to the pointer.
line=$(pixel "$arrow" $((cx + ox + 40)) $((cy + ly)))
[[ "${line^^}" != "#000040" ]] || fail "no launch arrow along row $ly ($arrow)"

# "&Start" of the same menu; the pointer then moves in the scene, which resumes a run that
# the menu's closing may have paused.
demo_menu
xdo key s
sleep 0.5

# White trace pixels on the orbit: in the ring 70 to 115 points from the origin, outside the
# Earth's picture, counted by quarter of the ring.
trace() { # file: "total q0 q1 q2 q3"
    convert "$1" -crop "240x240+$((cx + ox - 120))+$((cy + oy - 120))" txt:- |
        awk -F'[,: ]+' '
            /#FFFFFF/ {
                dx = $1 - 120; dy = $2 - 120; d = sqrt(dx * dx + dy * dy)
                if (d < 70 || d > 115) next
                q = (dx >= 0 ? 0 : 1) + (dy >= 0 ? 2 : 0)
                n++; c[q]++
            }
            END { printf "%d %d %d %d %d\n", n, c[0], c[1], c[2], c[3] }'
}
count=0
for ((i = 0; i < 30; i++)); do
    xdo mousemove $((cx + 150 + i % 2)) $((cy + 30))
    sleep 1
    orbit=$(shot orbit)
    read -r count q0 q1 q2 q3 <<<"$(trace "$orbit")"
    # Most of an orbit: white in every quarter of the ring.
    if ((q0 > 10 && q1 > 10 && q2 > 10 && q3 > 10)); then
        break
    fi
done
echo "trace: $count white points in the ring (quarters $q0 $q1 $q2 $q3), screenshot $orbit"
((q0 > 10 && q1 > 10 && q2 > 10 && q3 > 10)) ||
    fail "the satellite's trace did not go round the Earth ($orbit)"
# The trace starts where the satellite was launched.
start=$(pixel "$orbit" $((cx + ox)) $((cy + ly)))
[[ "${start^^}" == "#FFFFFF" ]] || fail "no trace at the launch point ($ox, $ly): $start ($orbit)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: launched from ($lx, $ly), the trace round the Earth at ($ox, $oy)"
exit 0
