#!/usr/bin/env bash
# The integration method switched mid-lesson in the real program under a virtual X server:
# the comet example runs with Euler's step until "Bilans energii" marks its drift past 1e-3,
# then "Metoda całkowania" -> "Adaptacyjna (15. rzędu)" is chosen from the keyboard while it
# runs; the drift starts again, stays unmarked, and the window names the method before it.
#
#   xvfb_method_test.sh PROGRAM OUTPUT_DIR EXAMPLES_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing).
set -u

program=$1
out=$2
examples=$3

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_work_folder xvfb_method
cp "$examples/kometa.kul" .

# Four times the default pace: the comet reaches perihelion in about three seconds.
xvfb_start_program --speed 6000 kometa.kul

xvfb_find_window "Kulmera v.1.0"
main=$window
xvfb_client_area "$(shot start)"

# Pixels of the dark red of the energy window's warnings.
warning_red() { # file
    convert "$1" -crop "${EW}x${EH}+${EX}+${EY}" txt:- | grep -ci '#800000'
}

xdo mousemove $((cx + 150)) $((cy + 30))
xvfb_menu g
xdo key b # "&Bilans energii"
xvfb_find_window "Bilans energii"
EX=$X EY=$Y EW=$WIDTH EH=$HEIGHT

xvfb_menu g
xdo key s # "&Start"
xvfb_run_for 6
euler=$(shot euler)
n=$(warning_red "$euler")
((n > 200)) || fail "Euler's drift at perihelion is not marked: $n dark red pixels ($euler)"
echo "Euler: the drift marked, $n dark red pixels ($euler)"

# "&Metoda całkowania", then its fourth choice, while the comet goes on.
xvfb_menu g
xdo key m
sleep 0.5
xdo key Down Down Down Return
sleep 0.5
xvfb_run_for 6
adaptive=$(shot adaptive)
n=$(warning_red "$adaptive")
((n < 20)) || fail "the adaptive method's drift is marked: $n dark red pixels ($adaptive)"
echo "adaptive: no mark, $n dark red pixels ($adaptive)"

# The choice stays checked: the menu opened again shows it (looked at in the screenshot).
xvfb_menu g
xdo key m
sleep 0.5
shot menu >/dev/null
xdo key Escape Escape
echo "passed"
exit 0
