#!/usr/bin/env bash
# The desktop files as the freedesktop tools read them: the menu entry passes
# desktop-file-validate and says what a menu needs, the MIME package is well-formed XML, and
# update-mime-database makes *.kul files application/x-kulmera with the program's icon.
#
#   desktop_test.sh DESKTOP_SOURCE_DIR WORK_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (a tool missing on a developer's machine; under CI,
# CI=true, a missing tool fails).
set -u

src=$1
work=$2

source "$(dirname "$0")/checks_lib.sh"
require_tools desktop-file-validate xmllint update-mime-database

entry="$src/kulmera.desktop"
# Hints are advice (Education and Science are both main categories, as intended); errors and
# warnings are not.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
if grep -Eq '(error|warning):' <<<"$report"; then
    fail "desktop-file-validate: $report"
fi
for line in 'Type=Application' 'Name=Kulmera' 'Name\[pl\]=Kulmera' 'Comment=.+' \
    'Comment\[pl\]=.+' 'Exec=kulmera %f' 'Icon=kulmera' \
    'Categories=Education;Science;Physics;' 'MimeType=application/x-kulmera;'; do
    grep -Eqx "$line" "$entry" || fail "kulmera.desktop has no line $line"
done

mime="$src/kulmera.xml"
xmllint --noout "$mime" || fail "xmllint refuses kulmera.xml"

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
