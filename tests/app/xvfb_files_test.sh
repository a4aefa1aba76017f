#!/usr/bin/env bash
# System files of the real program under a virtual X server, through its real file dialogs:
# the start-up system is saved under a typed name and its bytes checked; a hand-made file is
# loaded, saved again byte for byte and run, its bodies showing where the file puts them; the
# save dialog asks before replacing a file and keeps it on No; a folder entered by its name
# leaves no list open, and no settings file is written.
#
#   xvfb_files_test.sh PROGRAM OUTPUT_DIR
#
# The program runs in a folder of its own under OUTPUT_DIR, where the files are named by their
# whole paths (the first dialog starts among the example systems).
# Exit 0 passed, 1 failed, 77 skipped (xvfb-run, xdotool or ImageMagick missing).
set -u

program=$1
out=$2

source "$(dirname "$0")/../xvfb_lib.sh"
xvfb_enter "$@"

xvfb_work_folder xvfb_files
# A home of its own, empty: the program keeps nothing between runs, so it writes no settings.
export HOME="$work/home"
mkdir -p "$HOME"

xvfb_start_program

xvfb_find_window "Kulmera v.1.0"

xvfb_client_area "$(shot start)"

xdo mousemove $((cx + 200)) $((cy + 50))
xdo windowfocus --sync "$window"

# "&Plik" opens with its first item, "&Ładuj parametry układu", selected; "&Zapisz parametry
# układu" is the next.
file_menu() { # load | save
    xdo key alt+p
    sleep 0.5
    [[ $1 == save ]] && xdo key Down
    xdo key Return
    sleep 1.5
}
# The file dialog starts with the focus in its name field: the path typed, then Enter.
answer_dialog() { # name in the work folder
    xdo type --delay 20 "$work/$1"
    sleep 0.3
    xdo key Return
    sleep 1
}
wait_for_file() { # name
    for ((i = 0; i < 50; i++)); do
        [[ -s "$1" ]] && return 0
        sleep 0.2
    done
    fail "no file $1 in $work ($(shot "missing_${1%.kul}"))"
}

# The start-up system, saved: Windows-1250 text with CR LF line ends.
file_menu save
answer_dialog start.kul
wait_for_file start.kul
printf '1\r\n1e-05 1e-05\r\n6.67e-11\r\n2\r\nZiemia\r\n6e+24 0 0 0 0 10 0\r\nKsi\352\277yc\r\n1000 6400000 0 0 8000 1 0\r\n' \
    >expected_start.kul
cmp start.kul expected_start.kul || fail "start.kul is not the start-up system ($(od -c start.kul | head -n 12))"

# A folder's name typed and Enter opens the folder; only the main window and the dialog are
# left on the screen (no empty list of names over the dialog), and Escape closes the dialog.
mkdir -p katalog
file_menu load
answer_dialog katalog
windows=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | wc -l)
((windows == 2)) || fail "$windows windows of the program after a folder was entered ($(shot folder))"
shot folder >/dev/null
xdo key Escape
sleep 1

# A hand-made system: a star at the origin, a planet 150 points to its right on a circular
# orbit (one step is an hour, a year some 8800 steps), both with their traces.
printf '3600\r\n1e-09 1e-09\r\n6.67e-11\r\n2\r\nS\263o\361ce\r\n2e+30 0 0 0 0 15 1\r\nPlaneta\r\n6e+24 1.5e+11 0 0 29800 5 1\r\n' \
    >uklad.kul
file_menu load
answer_dialog uklad.kul
loaded=$(shot loaded)
# Stopped after the load: the planet's ring shows where the file puts it.
[[ $(pixel "$loaded" $((cx + ox + 150 - 5)) $((cy + oy))) == "#FFFFBF" ]] ||
    fail "no planet in the scene before Start ($loaded)"

# Saved again unchanged: the same bytes.
file_menu save
answer_dialog kopia.kul
wait_for_file kopia.kul
cmp kopia.kul uklad.kul || fail "kopia.kul differs from the file loaded"

# "Oddziaływania &grawitacyjne", "&Start": the loaded system runs.
xdo key alt+g
sleep 0.5
xdo key s
sleep 0.5
ring() { # file x y reach: pixels in the square round (x, y) (client) that are not scene blue
    convert "$1" -crop "$((2 * $4 + 1))x$((2 * $4 + 1))+$((cx + $2 - $4))+$((cy + $3 - $4))" \
        -fill black -opaque "#000040" -fill white +opaque black -format "%[fx:mean*w*h]" info: |
        cut -d. -f1
}
white_on_orbit() { # file: white pixels 140 to 160 points from the origin
    convert "$1" -crop "341x341+$((cx + ox - 170))+$((cy + oy - 170))" txt:- |
        awk -F'[,: ]+' '
            /#FFFFFF/ {
                dx = $1 - 170; dy = $2 - 170; d = sqrt(dx * dx + dy * dy)
                if (d >= 140 && d <= 160) n++
            }
            END { print n + 0 }'
}
traced=0
for ((i = 0; i < 30; i++)); do
    xdo mousemove $((cx + 150 + i % 2)) $((cy + 30))
    sleep 1
    run=$(shot run)
    traced=$(white_on_orbit "$run")
    ((traced > 150)) && break
done
echo "the planet's trace: $traced white points on its orbit ($run)"
((traced > 150)) || fail "the planet did not go round its orbit ($run)"
star=$(ring "$run" "$ox" "$oy" 16)
((star > 40)) || fail "no ring of the star at the origin ($star points, $run)"
# Where the file put the planet its trace starts, within a point (its first step inwards
# truncates x to the point on the left).
start=$(convert "$run" -crop "3x3+$((cx + ox + 149))+$((cy + oy - 1))" txt:- | grep -c '#FFFFFF')
((start > 0)) || fail "no trace where the planet started ($((ox + 150)), $oy) ($run)"

# The system has moved on. Saving over kopia.kul asks first: No leaves it as it was (and the
# dialog open, which Escape then closes), Yes replaces it.
# The question is a window of its own, titled like the dialog.
asked() { (($(timeout 5 xdotool search --onlyvisible --name '^Zapisz jako$' | wc -l) == 2)); }
file_menu save
answer_dialog kopia.kul
asked || fail "no question before replacing kopia.kul ($(shot no_question))"
xdo key n
sleep 0.5
xdo key Escape
sleep 1
cmp -s kopia.kul uklad.kul || fail "kopia.kul was replaced although the answer was No"
file_menu save
answer_dialog kopia.kul
asked || fail "no question before replacing kopia.kul ($(shot no_question))"
xdo key t
sleep 1
for ((i = 0; i < 25; i++)); do
    cmp -s kopia.kul uklad.kul || break
    sleep 0.2
done
cmp -s kopia.kul uklad.kul && fail "kopia.kul was not replaced after Yes ($(shot replace))"
lines=$(grep -c $'\r$' kopia.kul)
((lines == 8)) || fail "the replaced kopia.kul has $lines CR LF lines, not 8"
leftovers=$(ls -A | grep -v -x -e start.kul -e expected_start.kul -e uklad.kul -e kopia.kul \
    -e katalog -e home)
[[ -z "$leftovers" ]] || fail "files left in the folder: $leftovers"
settings=$(find "$HOME" -name 'QtProject*')
[[ -z "$settings" ]] || fail "settings written: $settings"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

echo "passed: saved, loaded, saved byte for byte, run, replaced only after Yes"
exit 0
