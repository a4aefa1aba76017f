#!/usr/bin/env bash
# The real program in English under a virtual X server, driven by the English mnemonics:
# "Gravitation" -> "Body" -> "Insert new body" opens "Body data", wider than the Polish dialog
# where its English texts need it; "Gravitation" -> "Simulation parameters" opens its dialog;
# "Help" is the last menu; "File" -> "Exit" asks in English and "&Yes" ends the program. The
# screenshots (menus open, both dialogs, the closing question) are left in OUTPUT_DIR.
#
#   xvfb_english_test.sh PROGRAM OUTPUT_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or ImageMagick missing).
set -uo pipefail

program=${1:?usage: xvfb_english_test.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: xvfb_english_test.sh PROGRAM OUTPUT_DIR}

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

mkdir -p "$out"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/no-session-bus"
prefix="$out/xvfb_english"
rm -f "$prefix"_*.png

source "$(dirname "$0")/window_lib.sh"
window_start "$prefix" --lang en

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kulmera v\.1\.0$' | head -n 1)
[[ -n "$main" ]] || fail "no window titled 'Kulmera v.1.0' appeared"
sleep 1

# ---- the body dialog, from the menus by their English mnemonics --------------------------------
xdo windowfocus --sync "$main"
xdo key alt+g
sleep 0.4
xdo key b
sleep 0.4
shoot "${prefix}_menu_body.png"
xdo key n # "Insert &new body"
wait_until 10 has_window "Body data" || fail "no dialog 'Body data' after 'Insert new body'"
sleep 0.5
shoot "${prefix}_dialog_body.png"
dialog=$(windows_named "Body data" | head -n 1)
read -r _ _ w _ <<<"$(geometry "$dialog")"
((w > 250)) || fail "'Body data' is $w pixels wide: its English texts need more than the Polish 250"
xdo key Escape
wait_until 10 no_window "Body data" || fail "Escape did not close 'Body data'"

# ---- the parameters dialog ---------------------------------------------------------------------
xdo windowfocus --sync "$main"
xdo key alt+g
sleep 0.4
xdo key p # "Simulation &parameters"
wait_until 10 has_window "Simulation parameters" || fail "no dialog 'Simulation parameters'"
sleep 0.5
shoot "${prefix}_dialog_parameters.png"
xdo key Escape
wait_until 10 no_window "Simulation parameters" || fail "Escape did not close the parameters"

# ---- the menus: "Cosmic velocities" and "Help" -------------------------------------------------
xdo windowfocus --sync "$main"
xdo key alt+c
sleep 0.4
shoot "${prefix}_menu_cosmic.png"
xdo key Escape Escape
xdo key alt+h
sleep 0.4
shoot "${prefix}_menu_help.png"
xdo key Escape Escape

# ---- "File" -> "Exit", the question in English -------------------------------------------------
xdo windowfocus --sync "$main"
xdo key alt+f
sleep 0.4
shoot "${prefix}_menu_file.png"
xdo key x # "E&xit"
wait_until 10 has_window "Kulmera" || fail "no closing question after 'Exit'"
sleep 0.3
shoot "${prefix}_question.png"
xdo key alt+y # "&Yes"
xvfb_wait_exit 10 || fail "the program did not end after the question was answered Yes"
wait "$pid"
status=$?
pid=
((status == 0)) || fail "the program exited with $status"
echo "passed"
exit 0
