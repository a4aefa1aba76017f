#!/usr/bin/env bash
# The example systems in the real program under a virtual X server: the load dialog starts
# in the data folder's przyklady, so a bare name typed into it loads an example; each example
# then runs at the default pace and, a few seconds on, its traces show in the scene.
#
#   xvfb_examples_test.sh PROGRAM OUTPUT_DIR
#
# The program runs from a folder without example systems, so only the dialog's start folder
# can find them. Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_work_folder xvfb_examples

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"
xvfb_client_area "$(shot start)"
xdo mousemove $((cx + 200)) $((cy + 50))
xdo windowfocus --sync "$window"

# White pixels in the scene: traces and bodies drawn white inside their outlines.
white_in_scene() { # file
    convert "$1" -crop "$((right - 104))x$((bottom))+$((cx + 104))+$cy" -fill black \
        +opaque "#FFFFFF" -fill white -opaque "#FFFFFF" -format "%[fx:mean*w*h]" info: | cut -d. -f1
}

# name seconds: loads przyklady/name by its bare name, starts it, lets it run.
run_example() {
    # "&Plik" is reached from "Oddziaływania &grawitacyjne" one menu to the left; it opens
    # with "&Ładuj parametry układu" selected. The dialog has the focus in its name field.
    xdo key alt+g
    sleep 0.5
    xdo key Left
    sleep 0.5
    xdo key Return
    sleep 1.5
    xdo type --delay 20 "$1"
    sleep 0.3
    xdo key Return
    sleep 1
    # Loaded: the dialog is gone and no box tells of a fault (its white would pass for traces).
    local windows
    windows=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | wc -l)
    ((windows == 1)) || fail "$1: $windows windows of the program after the load ($(shot "${1%.kul}_load"))"
    # "Oddziaływania &grawitacyjne", "&Start".
    xdo key alt+g
    sleep 0.5
    xdo key s
    local i
    for ((i = 0; i < $2; i++)); do
        xdo mousemove $((cx + 300 + i % 2)) $((cy + 20))
        sleep 1
    done
    local file
    file=$(shot "${1%.kul}")
    local white
    white=$(white_in_scene "$file")
    echo "$1: $white white points in the scene ($file)"
    ((white > 100)) || fail "$1 shows no traces after $2 s ($file)"
}

run_example osemka.kul 6
run_example planety-wewnetrzne.kul 6
echo "passed: examples loaded from the dialog's start folder and running"
