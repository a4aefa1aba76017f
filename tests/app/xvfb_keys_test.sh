#!/usr/bin/env bash
# The keys of the real program under a virtual X server: Space starts the start-up system's
# run, pauses it and lets it go on; a right-click on the stopped Moon shows its data table and
# Escape takes it away; in the dialog of a new body Tab reaches the two radio groups and the
# arrows choose in them ("Tak" for the trace, "Mały" for the size), which the new body then
# shows: a ring of radius 5 round the origin.
#
#   xvfb_keys_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_keys

# 300 steps a second: the Moon moves about 24 pixels a second.
xvfb_start_program --speed 300

xvfb_find_window "Kulmera v.1.0"
main=$window
xvfb_client_area "$(shot start)"

# Pixels that differ between two screenshots in the scene.
changes() { # a b
    compare -metric AE -crop "$((right - 103))x${bottom}+$((cx + 103))+${cy}" "$1" "$2" null: 2>&1 |
        grep -o '^[0-9]*'
}
# The Moon's light dot on its orbit, 64 pixels from the Earth: its top-left pixel (client).
moon_at() { # file
    convert "$1" -crop "200x200+$((cx + ox - 100))+$((cy + oy - 100))" txt:- |
        awk -F'[,: ]+' -v ox=100 -v oy=100 -v cx="$ox" -v cy="$oy" '
            /#FFFFBF/ {
                dx = $1 - ox; dy = $2 - oy; d = sqrt(dx * dx + dy * dy)
                if (d < 50 || d > 80) next
                if (!found || dy < my || (dy == my && dx < mx)) { mx = dx; my = dy }
                found = 1
            }
            END { if (found) print cx + mx, cy + my }'
}

xdo mousemove $((cx + 110)) $((cy + 10))
xdo windowfocus --sync "$main"
sleep 0.5

# Space: the run starts and goes on with the pointer at rest.
xdo key space
sleep 1
first=$(shot running_1)
sleep 1
second=$(shot running_2)
(($(changes "$first" "$second") > 0)) || fail "no run after Space ($first, $second)"

# Space again: paused, nothing moves.
xdo key space
sleep 1
paused=$(shot paused_1)
sleep 1
[[ $(changes "$paused" "$(shot paused_2)") == 0 ]] || fail "the run went on after a second Space"

# A right-click on the stopped Moon: its table; Escape: the scene as it was, still stopped.
read -r mx my <<<"$(moon_at "$paused")"
[[ -n "${mx:-}" ]] || fail "no Moon in the scene ($paused)"
echo "the Moon at ($mx, $my)"
xdo mousemove $((cx + mx)) $((cy + my))
xdo click 3
sleep 1
table=$(shot table)
# At the pointer, moved left or up to keep it and its shadow in the client area.
xt=$mx
yt=$my
((xt + 195 > right)) && xt=$((right - 195))
((yt + 205 > bottom)) && yt=$((bottom - 205))
[[ $(pixel "$table" $((cx + xt + 3)) $((cy + yt + 195))) == "#C0C0C0" ]] ||
    fail "no data table at the stopped Moon ($table)"
xdo key Escape
sleep 1
closed=$(shot closed)
[[ $(changes "$paused" "$closed") == 0 ]] || fail "Escape did not put the scene back ($closed)"
sleep 1
[[ $(changes "$closed" "$(shot closed_later)") == 0 ]] || fail "the run went on after Escape"

# Space once more: the run goes on from where it stopped.
xdo mousemove $((cx + 110)) $((cy + 10))
xdo key space
sleep 1
resumed=$(shot resumed)
(($(changes "$closed" "$resumed") > 0)) || fail "no run after the third Space ($resumed)"
xdo key space
sleep 0.5

# "Wstaw nowy obiekt" of "&Obiekt"; six Tabs from the name to the trace group ("Nie"),
# Up for "Tak"; Tab to the size group ("Punkt"), Down for "Mały"; Enter confirms.
xdo key alt+g
sleep 0.5
xdo key o
sleep 0.5
xdo key n
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Dane obiektu$' | head -n 1)
[[ -n "$dialog" ]] || fail "no dialog 'Dane obiektu' ($(shot no_dialog))"
sleep 0.5
xdo key Tab Tab Tab Tab Tab Tab Up Tab Down
sleep 0.3
shot dialog >/dev/null
xdo key Return
sleep 1
[[ -z "$(timeout 5 xdotool search --onlyvisible --name '^Dane obiektu$' 2>/dev/null)" ]] ||
    fail "the dialog stayed open after Enter ($(shot dialog_open))"
added=$(shot added)
# The new body at the origin: a ring of radius 5 ("Mały"), not a dot ("Punkt").
[[ $(pixel "$added" $((cx + ox - 5)) $((cy + oy))) == "#FFFFBF" ]] ||
    fail "no ring of size 5 round the origin: the radio groups were not reached ($added)"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: Space ran and paused, the stopped Moon's table came and went with Escape, Tab reached the radio groups"
exit 0
