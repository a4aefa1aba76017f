#!/usr/bin/env bash
# The "Bilans energii" window of the real program under a virtual X server: opened from the
# menu "Oddziaływania grawitacyjne", it fills with the curves of the start-up system's run,
# starts again empty when the first cosmic-velocity preset replaces the system, fills with the
# demonstration's run, and goes when the program is ended from the main window's menu.
#
#   xvfb_energy_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_energy

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"
main=$window
xvfb_client_area "$(shot start)"

# Pixels of the kinetic energy's orange in the energy window; the legend's sample of the
# colour alone has 28.
orange() { # file
    convert "$1" -crop "${EW}x${EH}+${EX}+${EY}" txt:- | grep -ci '#FF8000'
}
# A screenshot NAME in which the energy window shows no curve, WHEN as the failure says it.
expect_no_curves() { # name when
    local file n
    file=$(shot "$1")
    n=$(orange "$file")
    ((n <= 40)) || fail "curves in the energy window $2: $n orange pixels ($file)"
}
# A screenshot NAME in which the kinetic energy's curve shows; WHAT names the run.
expect_curves() { # name when what
    local file n
    file=$(shot "$1")
    n=$(orange "$file")
    ((n > 150)) || fail "no kinetic energy curve $2: $n orange pixels ($file)"
    echo "$3: $n orange pixels ($file)"
}

# "&Bilans energii", the last item of "Oddziaływania &grawitacyjne".
xdo mousemove $((cx + 150)) $((cy + 30))
xvfb_menu g
xdo key b
xvfb_find_window "Bilans energii"
EX=$X EY=$Y EW=$WIDTH EH=$HEIGHT
expect_no_curves opened "before any run"

# "&Start" of the same menu, from the main window.
xvfb_menu g
xdo key s
xvfb_run_for 5
expect_curves run "after a run" "start-up system"

# "&Pierwsza prędkość kosmiczna": a new system, so no points until its run starts.
xvfb_menu k
xdo key p
sleep 1
expect_no_curves preset "once the preset replaced the run"

# A launch 80 points above the Earth at 7500 m/s, then "&Start" of the demonstration menu.
lx=$((ox + 75))
ly=$((oy - 80))
xvfb_drag_to "$lx" "$ly"
xvfb_menu k
xdo key s
xvfb_run_for 6
expect_curves demo "in the demonstration" demonstration

# "Za&kończ pracę" and Yes: both windows go, and the program ends.
xdo windowfocus --sync "$main"
xdo key alt+p
sleep 0.5
xdo key k
sleep 1
xdo key alt+t # "Tak"
xvfb_wait_exit 5 || fail "the program still runs after Zakończ pracę and Yes ($(shot quit))"
echo "passed"
exit 0
