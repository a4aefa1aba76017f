#!/usr/bin/env bash
# One run of a real window on a virtual X server: start the test window, move and click with
# xdotool, choose a menu item by mouse and by mnemonic, answer a message box, type, take
# screenshots and check their pixels, then close it and check its report.
#
#   xvfb_run.sh <test window program>
#
# Exit 0 when everything reached the window and showed on screen, 1 on a failure, 77 when the
# tools are missing (the test is skipped). Every wait has a time limit.
set -uo pipefail

if [[ "${1:-}" != --inside ]]; then
    program=${1:?usage: xvfb_run.sh <test window program>}
    for tool in Xvfb xdotool import timeout; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    # Our own server, whatever display the caller has.
    exec "$(dirname "$0")/../xvfb_server.sh" 35 "-screen 0 800x600x24" \
        "$0" --inside "$program"
fi

program=$2
source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_lsan_suppressions
work=$(mktemp -d)
log="$work/log"
child=
cleanup() {
    [[ -n "$child" ]] && kill "$child" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output"
    cat "$log"
    echo "--- program errors (last lines)"
    tail -n 40 "$work/stderr"
    exit 1
}

# Waits (at most $2 seconds) until the program's output has a line matching $1.
wait_for() {
    local pattern=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        grep -Eq "$pattern" "$log" && return 0
        kill -0 "$child" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
        sleep 0.05
    done
    fail "no '$pattern' within $limit s"
}

# The colour of a screen pixel as "r,g,b".
pixel() {
    timeout 10 import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -1
}

expect_pixel() { # x y "r,g,b" what
    local got
    got=$(pixel "$1" "$2")
    [[ "$got" == "$3" ]] || fail "$4: pixel ($1, $2) is '$got', expected $3"
}

xdo() { timeout 10 xdotool "$@" || fail "xdotool $*"; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
"$program" >"$log" 2>"$work/stderr" &
child=$!

wait_for '^ready 320 240$' 20
id=$(timeout 10 xdotool search --sync --onlyvisible --name '^Kulmera Xvfb$' | head -1)
[[ -n "$id" ]] || fail "no window titled 'Kulmera Xvfb'"
eval "$(timeout 10 xdotool getwindowgeometry --shell "$id")" # X Y WIDTH HEIGHT
(( WIDTH == 320 )) || fail "window width $WIDTH, expected the client width 320"
bar=$((HEIGHT - 240))
(( bar > 0 && bar < 80 )) || fail "window height $HEIGHT leaves no menu bar over 240 pixels"
cx=$X
cy=$((Y + bar))

# The four quadrants, painted through the surface and presented.
expect_pixel $((cx + 80)) $((cy + 60)) "255,0,0" "top left"
expect_pixel $((cx + 240)) $((cy + 60)) "0,255,0" "top right"
expect_pixel $((cx + 80)) $((cy + 180)) "0,0,255" "bottom left"
expect_pixel $((cx + 240)) $((cy + 180)) "255,255,255" "bottom right"

# Moves and a left click at client (100, 100): the square shows at once.
xdo mousemove $((cx + 30)) $((cy + 30))
xdo mousemove $((cx + 100)) $((cy + 100))
xdo click 1
wait_for '^click 100 100$'
sleep 0.3 # one presentation interval and more
expect_pixel $((cx + 100)) $((cy + 100)) "0,0,0" "the clicked square"
expect_pixel $((cx + 90)) $((cy + 100)) "255,0,0" "beside the square"

xdo mousemove $((cx + 250)) $((cy + 200))
xdo click 3
wait_for '^rclick$'

# The menu by mouse: the bar's first title, then its first item.
xdo windowfocus --sync "$id"
xdo mousemove $((X + 15)) $((Y + bar / 2))
xdo click 1
sleep 0.3
xdo key Down Return
wait_for '^command 301$'
# The menu by mnemonic: Alt+T, L.
xdo mousemove $((cx + 250)) $((cy + 200))
xdo key alt+t
sleep 0.3
xdo key l
for ((i = 0; i < 100; i++)); do
    (( $(grep -c '^command 301$' "$log") >= 2 )) && break
    sleep 0.05
done
(( $(grep -c '^command 301$' "$log") == 2 )) || fail "the mnemonic chose nothing"

# A Yes/No box over the window: Escape answers No, and the keyboard comes back to the window.
xdo key alt+t
sleep 0.3
xdo key p
timeout 10 xdotool search --sync --onlyvisible --name '^Pytanie$' >/dev/null ||
    fail "no message box titled 'Pytanie'"
xdo key Escape
wait_for '^answer 7$'

# '+' and '-' arrive as characters; 'q' closes the window.
xdo type --delay 50 '+-'
wait_for '^char 45$'
xdo key q
wait_for '^report ' 10
for ((i = 0; i < 100; i++)); do kill -0 "$child" 2>/dev/null || break; sleep 0.05; done
kill -0 "$child" 2>/dev/null && fail "the program did not end after its window closed"
wait "$child"
status=$?
child=
(( status == 0 )) || fail "the program exited with $status"

report=$(grep '^report ' "$log")
[[ "$report" =~ commands=2\ clicks=1\ rclicks=1\ moves=([0-9]+)\ chars=\+-q$ ]] ||
    fail "unexpected report: $report"
(( BASH_REMATCH[1] > 0 )) || fail "no mouse moves arrived"
echo "PASS: $report"
