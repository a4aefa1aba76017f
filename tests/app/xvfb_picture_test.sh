#!/usr/bin/env bash
# The picture of a run stays, under a virtual X server: the start-up system run for a while
# and stopped, then the About box, "Parametry symulacji" left with
# Escape, and another window laid over the scene and taken away again, Kulmera then given the
# keyboard back. After each, the client area is the same as before, pixel for pixel.
#
#   xvfb_picture_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"
command -v xmessage >/dev/null 2>&1 || {
    echo "skipped: xmessage is not installed"
    exit 77
}

xvfb_shots xvfb_picture

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"
main=$window
started=$(shot start)
xvfb_client_area "$started"

# Pixels that differ between two screenshots in the client area.
changes() { # a b
    compare -metric AE -crop "${right}x${bottom}+${cx}+${cy}" "$1" "$2" null: 2>&1 |
        grep -o '^[0-9]*'
}
# A screenshot NAME once the screen has settled: two taken half a second apart that agree
# (a busy machine may show a change late).
settled() { # name
    local a b i
    a=$(shot "$1")
    for ((i = 0; i < 8; i++)); do
        sleep 0.5
        b=$(shot "$1_next")
        [[ $(changes "$a" "$b") == 0 ]] && break
        cp "$b" "$a"
    done
    echo "$a"
}
# SCREENSHOT WHAT: the client area must be as it was in `before`.
expect_same() {
    local n
    n=$(changes "$before" "$1")
    echo "after $2: $n pixels changed"
    ((n == 0)) || fail "the picture changed after $2 ($before, $1)"
}

# The pointer rests in the scene, away from the Moon's orbit; "&Start", a few seconds of the
# run, then "S&top".
xdo mousemove $((cx + 110)) $((cy + 10))
xvfb_menu g
xdo key s
sleep 3
xvfb_menu g
xdo key t
sleep 1
before=$(settled stopped)
[[ $(changes "$started" "$before") -gt 50 ]] || fail "the run drew nothing ($before)"

# "&O programie..." of "&Plik", closed with Enter.
xdo windowfocus --sync "$main"
xdo key alt+p
sleep 0.5
xdo key o
sleep 1
xdo key Return
sleep 1
expect_same "$(settled about)" "the About box"

# "Parametry symulacji" (the item after the two body submenus), left with Escape.
xvfb_menu g
xdo key Down Down Return
sleep 1
xdo key Escape
sleep 1
expect_same "$(settled parameters)" "Parametry symulacji left with Escape"

# Another program's window over the scene, taken away, then Kulmera active again.
xmessage -geometry +$((cx + 150))+$((cy + 80)) "Inne okno" &
other=$!
sleep 1
covered=$(shot covered)
[[ $(changes "$before" "$covered") -gt 100 ]] || fail "the other window did not show ($covered)"
kill "$other"
wait "$other" 2>/dev/null
sleep 0.5
xdo windowfocus --sync "$main"
sleep 1
expect_same "$(settled uncovered)" "another window over it and the activation"

kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
echo "passed: the picture stayed through a box, a dialog and another window"
exit 0
