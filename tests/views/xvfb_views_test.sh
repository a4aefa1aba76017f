#!/usr/bin/env bash
# The teacher's view in the real program under a virtual X server, in both colour schemes:
# the figure-eight followed at its centre of mass with every overlay, the tadpole Trojan in the
# frame turning with Jupiter, and the Earth and the Moon with arrows and names. Each is run from
# the keyboard and the menus as a user would, screenshotted, and looked at for the overlays'
# colours, the frame's trace and the scheme's background. The window's screenshots are left in
# OUTPUT_DIR as views_<scene>_<scheme>.png (the README's pictures come from there).
#
#   xvfb_views_test.sh PROGRAM OUTPUT_DIR EXAMPLES_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2
examples=$3

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_shots xvfb_views

# How many pixels of colour $2 (#RRGGBB) the screenshot $1 has in the client area's box
# $3 x $4 at ($5, $6).
count() {
    convert "$1" -crop "$3x$4+$((cx + $5))+$((cy + $6))" +repage -depth 8 txt:- |
        grep -ci "$2"
}

# scene NAME SCHEME FILE SPEED SECONDS KEYS...: the program on FILE at SPEED steps a second,
# the light scheme chosen first for SCHEME "light", then KEYS typed, then Start; after SECONDS
# the window's screenshot $out/views_NAME_SCHEME.png (its file name in `picture`).
scene() {
    local name=$1 scheme=$2 file=$3 speed=$4 seconds=$5
    shift 5
    xvfb_start_program --speed "$speed" "$examples/$file"
    xvfb_find_window "Kulmera v.1.0"
    xdo windowfocus --sync "$window"
    xdo mousemove $((X + 400)) $((Y + 300))
    sleep 0.5
    if [[ $scheme == light ]]; then
        xdo key alt+w
        sleep 0.4
        xdo key k # "&Kolory do rzutnika"
        sleep 0.5
    fi
    local k
    for k in "$@"; do
        xdo key "$k"
        sleep 0.4
    done
    xdo key alt+g
    sleep 0.4
    xdo key s # "&Start"
    local i
    for ((i = 0; i < seconds * 4; i++)); do
        xdo mousemove $((X + 400 + i % 2)) $((Y + 300))
        sleep 0.25
    done
    local shot_file
    shot_file=$(shot "${name}_$scheme")
    # The client area: below the menu bar, found once on the dark scene.
    if [[ -z "${cy:-}" ]]; then xvfb_client_area "$shot_file"; fi
    picture="$out/views_${name}_$scheme.png"
    convert "$shot_file" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$picture"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    sleep 0.5
}

# Colours on the dark and the light scene: velocity and force arrows, labels, traces.
declare -A velocity=([dark]="#40FF40" [light]="#008000")
declare -A force=([dark]="#FF7050" [light]="#C80000")
declare -A label=([dark]="#FFFFBF" [light]="#000000")
declare -A trace=([dark]="#FFFFFF" [light]="#0000A0")
declare -A background=([dark]="#000040" [light]="#FFFFFF")

for scheme in dark light; do
    # "Śledź" -> "środek masy", then V, F, N, C.
    scene eight "$scheme" osemka.kul 8000 3 alt+w l m v f n c
    # The corner: the frame's line and both legends in the label's and the arrows' colours.
    (($(count "$picture" "${label[$scheme]}" 200 60 105 0) > 100)) ||
        fail "no frame and legend in the corner ($picture)"
    (($(count "$picture" "${velocity[$scheme]}" 60 60 105 0) > 20)) ||
        fail "no velocity legend ($picture)"
    (($(count "$picture" "${force[$scheme]}" 60 60 105 0) > 20)) || fail "no force legend ($picture)"
    # The figure: a trace across the scene, the background elsewhere.
    (($(count "$picture" "${trace[$scheme]}" 500 200 120 130) > 300)) ||
        fail "no figure-eight trace ($picture)"
    [[ $(pixel "$picture" 600 420) == "${background[$scheme]}" ]] ||
        fail "the scene is not the $scheme scheme's ($picture)"

    # "Obracaj z" -> "Jowisz" (the third item), then V and N: the trace a tadpole round L4,
    # above the Sun and left of Jupiter, which stands still at the right.
    scene tadpole "$scheme" trojanczyk-kijanka.kul 32000 4 alt+w b Down Down Return v n
    (($(count "$picture" "${trace[$scheme]}" 200 110 $((ox)) 0) > 150)) ||
        fail "no tadpole round L4 ($picture)"
    (($(count "$picture" "${trace[$scheme]}" 300 200 $((ox - 100)) $((oy + 20))) < 5)) ||
        fail "a trace below the Sun: the frame did not turn with Jupiter ($picture)"

    # The Earth and the Moon: V, F, N and C.
    scene earth_moon "$scheme" ziemia-ksiezyc.kul 8000 2 v f n c
    (($(count "$picture" "${force[$scheme]}" 540 $((bottom)) 100 60) > 20)) ||
        fail "no force arrows ($picture)"
    (($(count "$picture" "${label[$scheme]}" 80 30 $((ox + 8)) $((oy - 30))) > 30)) ||
        fail "no name beside the Earth ($picture)"
done

echo "passed: the figure-eight, the tadpole and the Earth and the Moon in both schemes"
exit 0
