# xvfb_lib.sh - what the script tests that drive the real program under a virtual X server
# share. Sourced, not run:
#
#   source "$(dirname "$0")/../xvfb_lib.sh"
#   xvfb_enter "$@"             # the rest of the script runs inside its own X server
#   xvfb_shots start            # screenshots "$out"/start_*.png
#   xvfb_start_program --speed 30
#   xvfb_find_window "Kulmera v.1.0"
#   xvfb_client_area "$(shot start)"
#
# xvfb_enter skips the test (exit 77) when a tool is missing, and otherwise runs the script
# again, with the same arguments, on a virtual X server of its own with a time limit
# (xvfb_server.sh). Inside the server the function returns.

xvfb_enter() {
    if [[ -z "${KULMERA_XVFB_STARTED:-}" ]]; then
        local tool
        for tool in Xvfb xdotool import convert compare timeout; do
            if ! command -v "$tool" >/dev/null 2>&1; then
                echo "skipped: $tool is not installed"
                exit 77
            fi
        done
        KULMERA_XVFB_STARTED=1 exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.sh" 90 \
            "-screen 0 1024x768x24" "$0" "$@"
    fi
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # The Polish program, whatever the desktop running the tests speaks; --lang says else.
    export LANGUAGE=pl
    xvfb_lsan_suppressions
}

# A sanitizer build under X: the leaks of the system's D-Bus library are not the program's.
# Other builds ignore the variable.
xvfb_lsan_suppressions() {
    local file
    file="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan_dbus.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$file:print_suppressions=0"
}

fail() {
    echo "FAIL: $*"
    exit 1
}

xdo() { timeout 10 xdotool "$@" || fail "xdotool $*"; }

shot() { # name: a screenshot of the screen as "$shots"_name.png, its file name on stdout
    local file="${shots}_$1.png"
    timeout 10 import -window root "$file" || fail "no screenshot $file"
    echo "$file"
}

pixel() { # file x y (screen): "#RRGGBB"
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# xvfb_find_window TITLE: waits for the window; sets window, X, Y, WIDTH, HEIGHT.
xvfb_find_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [[ -n "$window" ]] || fail "no window titled '$1' appeared"
    sleep 1
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
}

# xvfb_client_area SCREENSHOT: finds the top of the client area, the first row of the scene's
# dark blue below the menu bar; sets top, cx, cy (its screen position), right, bottom (its
# size) and ox, oy (the world origin: the centre of the scene right of the panel).
xvfb_client_area() {
    top=-1
    local dy
    for ((dy = 0; dy < 80; dy++)); do
        if [[ $(pixel "$1" $((X + 400)) $((Y + dy))) == "#000040" ]]; then
            top=$dy
            break
        fi
    done
    ((top >= 15)) || fail "no menu bar above the scene (client area starts $top pixels down)"
    cx=$X
    cy=$((Y + top))
    right=$WIDTH
    bottom=$((HEIGHT - top))
    ox=$(((right - 100) / 2 + 100))
    oy=$((bottom / 2))
}

# xvfb_shots NAME: `shots`, the prefix of the screenshots, made OUTPUT_DIR/NAME; its old files
# are removed. Uses `out`.
xvfb_shots() {
    mkdir -p "$out"
    shots="$out/$1"
    rm -f "$shots"_*.png
}

# xvfb_work_folder NAME: an empty folder OUTPUT_DIR/NAME for the program to run in (its file
# dialogs start there), entered; `program` made absolute first, `out` too; the screenshots'
# prefix as xvfb_shots NAME makes it. Uses `program` and `out`.
xvfb_work_folder() {
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    xvfb_shots "$1"
    work="$out/$1"
    rm -rf "$work"
    mkdir -p "$work"
    cd "$work" || exit 1
}

# xvfb_start_program ARGUMENTS: "$program" started in the background with them (`pid`), and
# ended when the script exits.
xvfb_start_program() {
    "$program" "$@" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
}

# xvfb_wait_exit SECONDS: true once the program started by xvfb_start_program has ended,
# false if it still runs after SECONDS.
xvfb_wait_exit() {
    local i
    for ((i = 0; i < $1 * 20; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    ! kill -0 "$pid" 2>/dev/null
}

# xvfb_drag_to LX LY: a drag with the left button from 20 points left of (LX, LY) of the client
# area to it, in two moves, as a launch arrow is drawn. Uses `cx` and `cy`.
xvfb_drag_to() {
    xdo mousemove $((cx + $1 - 20)) $((cy + $2))
    xdo mousedown 1
    xdo mousemove $((cx + $1 - 10)) $((cy + $2))
    xdo mousemove $((cx + $1)) $((cy + $2))
    sleep 0.3
    xdo mouseup 1
    sleep 0.5
}

# xvfb_menu LETTER: the main window (`main`) focused and its menu of that mnemonic opened
# (Alt+LETTER).
xvfb_menu() {
    xdo windowfocus --sync "$main"
    xdo key "alt+$1"
    sleep 0.5
}

# xvfb_run_for SECONDS: the pointer moved over the scene for that long; each move resumes a run
# that a menu or a box paused. Uses `cx` and `cy`.
xvfb_run_for() {
    local i
    for ((i = 0; i < $1 * 5; i++)); do
        xdo mousemove $((cx + 150 + i % 2)) $((cy + 30))
        sleep 0.2
    done
}
