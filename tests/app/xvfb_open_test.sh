#!/usr/bin/env bash
# A system file named on the command line of the real program under a virtual X server: a
# good one is loaded once the window is up (its planet shows where the file puts it);
# a missing one is told in a box and the start-up system stays (the Moon where it starts); with
# --zoom 2 the window is twice as large, each pixel a block.
#
#   xvfb_open_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_work_folder xvfb_open

# A star at the origin and a planet 150 points to its right.
printf '3600\r\n1e-09 1e-09\r\n6.67e-11\r\n2\r\nS\263o\361ce\r\n2e+30 0 0 0 0 15 0\r\nPlaneta\r\n6e+24 1.5e+11 0 0 29800 5 1\r\n' \
    >uklad.kul

# Between the runs; the last one ends with the script.
stop_program() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    sleep 0.5
}

start_simulation() {
    xdo mousemove $((cx + 200)) $((cy + 50))
    xdo windowfocus --sync "$window"
    xdo key alt+g
    sleep 0.5
    xdo key s
    sleep 1
}
box_shown() { timeout 5 xdotool search --onlyvisible --name '^Błąd$' 2>/dev/null | head -n 1; }
# Points in the square round (x, y) (client) that are not scene blue.
marks() { # file x y reach
    convert "$1" -crop "$((2 * $4 + 1))x$((2 * $4 + 1))+$((cx + $2 - $4))+$((cy + $3 - $4))" \
        -fill white +opaque "#000040" -fill black -opaque "#000040" -format "%[fx:mean*w*h]" info: |
        cut -d. -f1
}

# A good file, by a name relative to the working folder; on this small screen the window
# keeps its own size.
xvfb_start_program uklad.kul
xvfb_find_window "Kulmera v.1.0"
((WIDTH == 632)) || fail "the window is $WIDTH wide on a 1024 x 768 screen, not 632"
xvfb_client_area "$(shot accepted)"
[[ -z "$(box_shown)" ]] || fail "a box over a good file ($(shot accepted_box))"
start_simulation
run=$(shot accepted_run)
planet=$(marks "$run" $((ox + 150)) "$oy" 6)
((planet > 4)) || fail "no planet where the file puts it, ($((ox + 150)), $oy) ($run)"
stop_program

# A missing file: the box says so, and the start-up system runs.
xvfb_start_program "nie ma.kul"
xvfb_find_window "Kulmera v.1.0"
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Błąd$' | head -n 1)
[[ -n "$box" ]] || fail "no box for a missing file ($(shot missing))"
shot missing_box >/dev/null
xdo windowfocus --sync "$box"
xdo key Return
sleep 1
[[ -z "$(box_shown)" ]] || fail "the box stayed open ($(shot missing_box_open))"
missing=$(shot missing)
xvfb_client_area "$missing"
# Stopped, the bodies show where they stand.
moon=$(marks "$missing" $((ox + 64)) "$oy" 3)
((moon > 0)) || fail "no Moon of the start-up system at ($((ox + 64)), $oy) ($missing)"
planet=$(marks "$missing" $((ox + 150)) "$oy" 6)
((planet == 0)) || fail "something where no start-up body is ($missing)"
stop_program

# Twice as large: the panel's 100 points take 200 screen pixels.
xvfb_start_program --zoom 2 uklad.kul
xvfb_find_window "Kulmera v.1.0"
((WIDTH == 1264)) || fail "the window is $WIDTH wide at zoom 2, not 1264"
zoomed=$(shot zoomed)
xvfb_client_area "$zoomed"
[[ $(pixel "$zoomed" $((cx + 150)) $((cy + 480))) == "#C0C0C0" ]] ||
    fail "no panel 150 pixels from the left at zoom 2 ($zoomed)"
[[ $(pixel "$zoomed" $((cx + 210)) $((cy + 480))) == "#000040" ]] ||
    fail "no scene 210 pixels from the left at zoom 2 ($zoomed)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: a file loaded at start-up, a missing one told and the start-up system kept, zoom 2"
exit 0
