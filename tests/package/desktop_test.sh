#!/usr/bin/env bash
# The desktop files as the freedesktop tools read them: the menu entry passes
# desktop-file-validate and says what a menu needs, in Polish and in every language of the
# catalogues, the MIME package is well-formed XML with its comment in each of them too, and
# update-mime-database makes *.kul files application/x-kulmera with the program's icon.
#
#   desktop_test.sh BUILT_DESKTOP_DIR WORK_DIR PO_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (a tool missing on a developer's machine; under CI,
# CI=true, a missing tool fails).
set -u

src=$1
work=$2
po=$3

source "$(dirname "$0")/checks_lib.sh"
require_tools desktop-file-validate xmllint update-mime-database

entry="$src/kulmera.desktop"
# Hints are advice (Education and Science are both main categories, as intended); errors and
# warnings are not.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
if grep -Eq '(error|warning):' <<<"$report"; then
    fail "desktop-file-validate: $report"
fi
lines=('Type=Application' 'Name=Kulmera' 'GenericName=Symulator grawitacji' 'Comment=.+'
    'Exec=kulmera %f' 'Icon=kulmera' 'Categories=Education;Science;Physics;'
    'MimeType=application/x-kulmera;')
for catalogue in "$po"/*.po; do
    language=$(basename "$catalogue" .po)
    lines+=("GenericName\\[$language\\]=.+" "Comment\\[$language\\]=.+" "Keywords\\[$language\\]=.+")
done
for line in "${lines[@]}"; do
    grep -Eqx "$line" "$entry" || fail "kulmera.desktop has no line $line"
done
grep -Eqx 'GenericName\[en\]=Gravity Simulator' "$entry" ||
    fail "kulmera.desktop has not its English name"

mime="$src/kulmera.xml"
xmllint --noout "$mime" || fail "xmllint refuses kulmera.xml"
for catalogue in "$po"/*.po; do
    language=$(basename "$catalogue" .po)
    grep -q "<comment xml:lang=\"$language\">" "$mime" || fail "kulmera.xml has no $language comment"
done

# A database of this package alone, as the system builds its own from every package.
rm -rf "$work/mime"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
report=$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>&1) || fail "update-mime-database: $report"
[[ -z "$report" ]] || fail "update-mime-database: $report"
grep -q '^50:application/x-kulmera:\*\.kul$' "$work/mime/globs2" ||
    fail "globs2 does not map *.kul: $(cat "$work/mime/globs2" 2>/dev/null)"
grep -q '^application/x-kulmera:kulmera$' "$work/mime/icons" ||
    fail "the type has not the program's icon"
grep -q '^application/x-kulmera text/plain$' "$work/mime/subclasses" ||
    fail "the type is not a kind of text"

finish "desktop entry, MIME package"
