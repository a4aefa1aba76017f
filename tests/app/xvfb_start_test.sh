#!/usr/bin/env bash
# The real program under a virtual X server: it starts, its window appears with the menu bar,
# the grey instrument panel and the dark blue scene, and a screenshot shows that layout.
#
#   xvfb_start_test.sh PROGRAM OUTPUT_DIR [pictures]
#
# With `pictures`, the panel picture must show as well (the program found its data folder).
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing).
set -u

program=$1
out=$2
pictures=${3:-}

if [[ "${4:-}" != --inner ]]; then
    for tool in Xvfb xdotool import convert timeout; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    # Without a display the program must say so and how to run it, and fail.
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
    status=$?
    if [[ $status -eq 0 || "$message" != *xvfb-run* ]]; then
        echo "FAIL: without a display: status $status, message: $message"
        exit 1
    fi
    # With a display that cannot be opened, likewise: told in both languages, exit 1, no abort.
    message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999 "$program" 2>&1 >/dev/null)
    status=$?
    if [[ $status -ne 1 || "$message" != *"nie może otworzyć ekranu graficznego :999"* ||
        "$message" != *"cannot open the display :999"* ]]; then
        echo "FAIL: with DISPLAY=:999: status $status, message: $message"
        exit 1
    fi
    exec "$(dirname "$0")/../xvfb_server.sh" 60 "-screen 0 1024x768x24" \
        "$0" "$program" "$out" "$pictures" --inner
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$out"
shot="$out/xvfb_start${pictures:+_$pictures}.png"
rm -f "$shot"

"$program" &
pid=$!
cleanup() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
trap cleanup EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name "Kulmera v.1.0" | head -n 1)
if [[ -z "$window" ]]; then
    echo "FAIL: no window titled 'Kulmera v.1.0' appeared"
    exit 1
fi
# Let the first paint and a presentation happen.
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended on its own"
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$shot"
echo "window $WIDTH x $HEIGHT at ($X, $Y); screenshot $shot"

# "#RRGGBB" of the screenshot's pixel (x, y).
pixel() {
    convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# The menu bar lies above the client area: the first row, going down the scene's column, that
# shows the scene's dark blue is the top of the client area.
scene_x=$((X + 400))
top=-1
for ((dy = 0; dy < 80; dy++)); do
    if [[ $(pixel "$scene_x" $((Y + dy))) == "#000040" ]]; then
        top=$dy
        break
    fi
done
failures=0
check() { # name expected x y (window-relative, below the menu bar)
    local got
    got=$(pixel $((X + $3)) $((Y + top + $4)))
    if [[ "${got^^}" != "${2^^}" ]]; then
        echo "FAIL: $1 at ($3, $4): $got, expected $2"
        failures=$((failures + 1))
    fi
}

if ((top < 15)); then
    echo "FAIL: no menu bar above the scene (client area starts $top pixels down)"
    exit 1
fi
# The menu bar carries its texts: dark pixels in its left part.
dark=$(convert "$shot" -crop "300x$((top - 2))+$X+$((Y + 1))" -colorspace gray -threshold 40% \
    -format "%[fx:1-mean]" info:)
if ! awk -v d="$dark" 'BEGIN { exit !(d > 0.01) }'; then
    echo "FAIL: the menu bar shows no text (dark fraction $dark)"
    failures=$((failures + 1))
fi

check "panel outline" "#000000" 0 300
check "panel frame highlight" "#FFFFFF" 1 300
check "panel grey" "#C0C0C0" 50 300
check "panel grey" "#C0C0C0" 97 100
check "panel frame shadow" "#808080" 98 300
check "scene" "#000040" 300 100
check "scene" "#000040" 600 400

if [[ -n "$pictures" ]]; then
    # The panel picture's square is not plain panel grey.
    grey=$(convert "$shot" -crop "80x80+$((X + 10))+$((Y + top + 330))" -fill white \
        -opaque "#C0C0C0" -fill black +opaque white -format "%[fx:mean]" info:)
    if ! awk -v g="$grey" 'BEGIN { exit !(g < 0.9) }'; then
        echo "FAIL: no panel picture at (10, 330) (grey fraction $grey)"
        failures=$((failures + 1))
    fi
fi

if ((failures > 0)); then
    exit 1
fi
echo "passed: menu bar $top pixels high, panel and scene in place"
exit 0
