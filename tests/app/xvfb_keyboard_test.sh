#!/usr/bin/env bash
# The run started from the keyboard, under a virtual X server, with the pointer resting in the
# scene: Alt+G opens "Oddziaływania grawitacyjne", S chooses "Start", and the Moon goes on
# moving although nothing but the keys happened (two screenshots a second apart differ in the
# scene). '+' then doubles the pace, the title says so, and the run still goes on (the time
# display changes).
#
#   xvfb_keyboard_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_keyboard

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"
xvfb_client_area "$(shot start)"

# Pixels that differ between two screenshots in a part of the client area.
changes() { # a b width height x y (client)
    compare -metric AE -crop "$3x$4+$((cx + $5))+$((cy + $6))" "$1" "$2" null: 2>&1 |
        grep -o '^[0-9]*'
}

# The pointer comes to rest in the scene, away from the Moon's orbit, and stays there.
xdo mousemove $((cx + 110)) $((cy + 10))
xdo windowfocus --sync "$window"
sleep 0.5
xdo key alt+g
sleep 0.5
xdo key s
sleep 1
first=$(shot running_1)
sleep 1
second=$(shot running_2)
moved=$(changes "$first" "$second" $((right - 103)) "$bottom" 103 0)
echo "after Start from the keyboard: $moved scene pixels changed in a second"
((moved > 0)) || fail "the run stands still after Start from the keyboard ($first, $second)"

xdo key plus
sleep 0.5
title=$(timeout 10 xdotool getwindowname "$window")
[[ "$title" == "Kulmera v.1.0 — 3000 kroków/s" ]] || fail "title after '+': '$title'"
third=$(shot faster_1)
sleep 1
fourth=$(shot faster_2)
# The time display "Czas", refreshed every 1500 steps.
ticked=$(changes "$third" "$fourth" 90 40 5 95)
echo "after '+': $ticked pixels of the time display changed in a second, title '$title'"
((ticked > 0)) || fail "the run stands still after '+' ($third, $fourth)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: the run went on after Start from the keyboard and after '+'"
exit 0
