# shellcheck shell=bash
# window_lib.sh - what the Qt program's Xvfb tests share, sourced after xvfb_lib.sh and
# xvfb_enter: the program started with its output in a log, failures that show that log, and
# waits for the program's windows by their titles.
#
#   window_start "$out/xvfb_name" --lang en   # `pid`, `log`; ended when the script exits
#   wait_until 10 has_window "Body data" || fail "..."

# window_start PREFIX ARGUMENTS: "$program" started in the background with ARGUMENTS, its
# output in PREFIX.log (`log`), its process `pid`, ended when the script exits.
window_start() {
    log="$1.log"
    shift
    "$program" "$@" >"$log" 2>&1 &
    pid=$!
    trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null' EXIT
}

fail() {
    echo "FAIL: $*"
    echo "--- program output (last lines)"
    tail -n 30 "$log"
    exit 1
}

xdo() { timeout 10 xdotool "$@" >/dev/null || fail "xdotool $*"; }

# Waits at most $1 seconds for the command in the remaining arguments to succeed.
wait_until() {
    local limit=$1 i
    shift
    for ((i = 0; i < limit * 20; i++)); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
        sleep 0.05
    done
    return 1
}

# The visible windows titled exactly $1, one id a line.
windows_named() { timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
has_window() { [[ -n "$(windows_named "$1")" ]]; }
no_window() { [[ -z "$(windows_named "$1")" ]]; }

# "X Y WIDTH HEIGHT" of a window.
geometry() {
    # shellcheck disable=SC2034 # all set by the eval, kept local
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

shoot() { timeout 10 import -window root "$1" || fail "no screenshot $1"; }
