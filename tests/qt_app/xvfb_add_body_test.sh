#!/usr/bin/env bash
# The real program under a virtual X server, driven by keyboard and mouse with xdotool: a body
# is added through "Oddziaływania grawitacyjne" -> "Obiekt" -> "Wstaw nowy obiekt" and its
# dialog, and then stands in the "Obiekt" submenu, whose new entry opens a dialog showing
# exactly what was typed. Alt+P opens "Plik" however often it is pressed, and the program is
# closed through "Plik" -> "Zakończ pracę".
#
#   xvfb_add_body_test.sh PROGRAM OUTPUT_DIR
#
# Checks without reading text: the submenu is one row taller and its old rows are unchanged;
# the new row carries text; the fields and radio buttons of the body's own dialog are pixel for
# pixel those of the filled dialog. Screenshots are left in OUTPUT_DIR.
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing). Every wait
# has a time limit.
set -uo pipefail

program=${1:?usage: xvfb_add_body_test.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: xvfb_add_body_test.sh PROGRAM OUTPUT_DIR}

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

mkdir -p "$out"
# No session bus: libdbus would otherwise start one of its own for the virtual display, and Qt's
# D-Bus thread leaves a read buffer behind at exit that a sanitizer build reports as a leak.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/no-session-bus"
prefix="$out/xvfb_add_body"
rm -f "$prefix"_*.png

source "$(dirname "$0")/window_lib.sh"
window_start "$prefix"

# The program's open menus: its visible windows other than the main window (the menus carry
# the program's class and no title of their own).
popups() {
    local w
    for w in $(timeout 5 xdotool search --onlyvisible --classname '^kulmera$' 2>/dev/null); do
        [[ "$w" != "$main" && "$(timeout 5 xdotool getwindowname "$w")" == kulmera ]] && echo "$w"
    done
}
popups_open() { (($(popups | wc -l) == $1)); }

# "X Y WIDTH HEIGHT" of the open menu farthest right: the submenu opened last.
submenu_geometry() {
    local w g best="" best_x=-1
    for w in $(popups); do
        g=$(geometry "$w")
        ((${g%% *} > best_x)) && best_x=${g%% *} && best=$g
    done
    echo "$best"
}


# Writes the part W x H + X + Y of image $1 to $2.
crop() { convert "$1" -crop "$3x$4+$5+$6" +repage "$2" || fail "cannot crop $1"; }

# How many pixels two same-sized images differ in.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//'; }

# Opens "Oddziaływania grawitacyjne" -> "Obiekt" by the mnemonics and waits for both menus.
open_body_submenu() {
    xdo mousemove 1000 750 # the pointer away from the menus: no item lit by hovering
    xdo windowfocus --sync "$main"
    xdo key alt+g
    wait_until 5 popups_open 1 || fail "Alt+G opened no menu 'Oddziaływania grawitacyjne'"
    xdo key o
    wait_until 5 popups_open 2 || fail "O opened no submenu 'Obiekt'"
    sleep 0.3 # drawn
}

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kulmera v\.1\.0$' | head -n 1)
[[ -n "$main" ]] || fail "no window titled 'Kulmera v.1.0' appeared"
sleep 1 # the first paint

# ---- the submenu before -----------------------------------------------------------------------
open_body_submenu
read -r sx sy sw sh <<<"$(submenu_geometry)"
shoot "${prefix}_menu_before.png"
crop "${prefix}_menu_before.png" "${prefix}_submenu_before.png" "$sw" "$sh" "$sx" "$sy"

# ---- the dialog -------------------------------------------------------------------------------
xdo key n # "Wstaw nowy obiekt"
wait_until 10 has_window "Dane obiektu" || fail "no dialog 'Dane obiektu' after 'Wstaw nowy obiekt'"
dialog=$(windows_named "Dane obiektu" | head -n 1)
read -r dx dy dw dh <<<"$(geometry "$dialog")"
((dw == 250 && dh == 418)) || fail "dialog 'Dane obiektu' is $dw x $dh, expected 250 x 418"
sleep 0.3

# Dialog units are two pixels; each point is inside its control of the template.
xdo mousemove $((dx + 178)) $((dy + 350)) click 1 # "Duży"
xdo mousemove $((dx + 28)) $((dy + 350)) click 1  # "Tak"
xdo mousemove $((dx + 150)) $((dy + 28)) click 1  # the name field
xdo key ctrl+a
xdo type --delay 40 "Mars"
# Tab goes through the fields in template order. The values are typed as the dialog writes
# them (the shortest text of each), so that the body's dialog must show the same text.
for value in "6.42e+23" "2.28e+11" "1.5e+09" "-120" "2.41e+04"; do
    xdo key Tab
    xdo key ctrl+a
    xdo type --delay 40 -- "$value"
done
# Then the two radio groups, each at its checked button, and the push button: no field keeps
# the caret.
xdo key Tab Tab Tab
xdo mousemove 1000 750
sleep 0.5
shoot "${prefix}_dialog_filled.png"

xdo key alt+z # "&Zatwierdź"
wait_until 10 no_window "Dane obiektu" || fail "the dialog stayed open after Alt+Z ('Zatwierdź')"
sleep 0.5

# ---- the submenu after ------------------------------------------------------------------------
open_body_submenu
read -r ax ay aw ah <<<"$(submenu_geometry)"
shoot "${prefix}_menu_after.png"
crop "${prefix}_menu_after.png" "${prefix}_submenu_after.png" "$aw" "$ah" "$ax" "$ay"
echo "submenu 'Obiekt': $sw x $sh at ($sx, $sy) before, $aw x $ah at ($ax, $ay) after"

row=$((ah - sh))
((row >= 12 && row <= 40)) || fail "the submenu grew by $row pixels, not by one row"
((ax == sx && ay == sy && aw == sw)) || fail "the submenu moved or changed its width"
# The old rows are as they were: everything but the bottom margin, where the new row begins.
margin=6
crop "${prefix}_submenu_before.png" "$out/old_rows_before.png" "$sw" $((sh - margin)) 0 0
crop "${prefix}_submenu_after.png" "$out/old_rows_after.png" "$sw" $((sh - margin)) 0 0
changed=$(differing "$out/old_rows_before.png" "$out/old_rows_after.png")
rm -f "$out"/old_rows_*.png
[[ "$changed" == 0 ]] || fail "the submenu's old rows changed ($changed pixels)"
# The new row carries text: dark pixels on the light menu.
dark=$(convert "${prefix}_submenu_after.png" -crop "$((aw - 8))x${row}+4+$((sh - margin))" \
    -colorspace gray -threshold 50% -format "%[fx:1-mean]" info:)
awk -v d="$dark" 'BEGIN { exit !(d > 0.02 && d < 0.5) }' ||
    fail "the new row of the submenu shows no text (dark fraction $dark)"

# ---- the new entry: the body's own dialog -----------------------------------------------------
xdo key Up Return # from the first item up to the last: the new body
wait_until 10 has_window "Dane obiektu" || fail "the new entry of 'Obiekt' opened no dialog"
dialog=$(windows_named "Dane obiektu" | head -n 1)
read -r ex ey _ _ <<<"$(geometry "$dialog")"
((ex == dx && ey == dy)) || fail "the body's dialog is at ($ex, $ey), the first was at ($dx, $dy)"
xdo mousemove 1000 750
sleep 0.5
shoot "${prefix}_dialog_body.png"
# The five number fields, then both radio groups ("Ślad" and "Rozmiar / promień").
for box in "120 24 72 46" "120 24 70 116" "120 24 70 146" "120 24 70 216" "120 24 70 246" \
    "230 62 10 310"; do
    read -r w h x y <<<"$box"
    crop "${prefix}_dialog_filled.png" "$out/box_filled.png" "$w" "$h" $((dx + x)) $((dy + y))
    crop "${prefix}_dialog_body.png" "$out/box_body.png" "$w" "$h" $((dx + x)) $((dy + y))
    changed=$(differing "$out/box_filled.png" "$out/box_body.png")
    rm -f "$out"/box_*.png
    [[ "$changed" == 0 ]] ||
        fail "the body's dialog differs from what was typed at ($x, $y) ($changed pixels)"
done
xdo key Escape
wait_until 10 no_window "Dane obiektu" || fail "Escape did not close the body's dialog"

# ---- Alt+P: always "Plik" -------------------------------------------------------------------------
xdo windowfocus --sync "$main"
xdo key alt+p
wait_until 5 popups_open 1 || fail "Alt+P opened no menu 'Plik'"
sleep 0.3
plik=$(submenu_geometry)
shoot "${prefix}_alt_p.png"
for again in "with 'Plik' open" "after 'Plik' was closed"; do
    if [[ "$again" == after* ]]; then
        xdo key Escape Escape
        wait_until 5 popups_open 0 || fail "Escape left a menu open"
    fi
    xdo key alt+p
    sleep 0.3
    wait_until 5 popups_open 1 || fail "Alt+P $again opened no menu"
    [[ "$(submenu_geometry)" == "$plik" ]] ||
        fail "Alt+P $again opened another menu than 'Plik' ($(submenu_geometry), not $plik)"
done

# ---- closing ----------------------------------------------------------------------------------
# "Za&kończ pracę", by its mnemonic.
xdo key k
wait_until 10 has_window "Kulmera" || fail "no closing question after 'Zakończ pracę'"
xdo key alt+t # "Tak"
xvfb_wait_exit 10 || fail "the program did not end after the closing question was answered Yes"
wait "$pid"
status=$?
pid=
((status == 0)) || fail "the program exited with $status"
echo "passed: the submenu grew by one row of $row pixels, the new entry shows the body as typed"
exit 0
