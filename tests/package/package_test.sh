#!/usr/bin/env bash
# The Debian package: cpack -G DEB makes it from the build tree; its fields and its list of
# files are what a package of the program needs; lintian finds no error or warning in it; and
# it unpacks into WORK_DIR/unpacked, where the package test under Xvfb starts the program.
#
#   package_test.sh CPACK BUILD_DIR SOURCE_DIR WORK_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (dpkg-deb or lintian missing on a developer's machine;
# under CI, CI=true, a missing tool fails).
set -u

cpack=$1
build=$2
src=$3
work=$4

source "$(dirname "$0")/checks_lib.sh"
require_tools dpkg-deb dpkg-shlibdeps lintian

rm -rf "$work/deb" "$work/unpacked"
mkdir -p "$work/deb"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
debs=("$work"/deb/kulmera_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
    echo "FAIL: cpack made no single kulmera_*.deb: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "package $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == kulmera ]] || fail "Package: $(field Package)"
[[ $(field Section) == science ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *'<'*@*'>' ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Description) ]] || fail "no Description"
# The libraries the program links, found by dpkg-shlibdeps, and the faces its text needs.
depends=$(field Depends)
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libfreetype6 libfontconfig1 \
    fonts-dejavu-core; do
    [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(./usr/bin/kulmera ./usr/share/applications/kulmera.desktop
    ./usr/share/mime/packages/kulmera.xml ./usr/share/icons/hicolor/scalable/apps/kulmera.svg
    ./usr/share/man/man1/kulmera.1.gz ./usr/share/doc/kulmera/copyright
    ./usr/share/doc/kulmera/changelog.gz)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/kulmera.png")
done
for n in $(seq 23 36); do
    expected+=("./usr/share/kulmera/g0$n.gif")
done
expected+=(./usr/share/kulmera/pomoc/kulmera.html)
for catalogue in "$src"/po/*.po; do # the guide in each language
    expected+=("./usr/share/kulmera/pomoc/$(basename "$catalogue" .po)/kulmera.html")
done
for picture in "$src"/pictures/*/*.gif; do # each language's own captions
    expected+=("./usr/share/kulmera/${picture#"$src"/pictures/}")
done
for example in "$src"/examples/*.kul; do
    name=$(basename "$example" .kul)
    expected+=("./usr/share/kulmera/przyklady/$name.kul" "./usr/share/kulmera/przyklady/$name.txt")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done
# Nothing outside /usr, and nothing of the build tree.
unexpected=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./')
[[ -z "$unexpected" ]] || fail "the package holds files outside /usr: $unexpected"

# Errors and warnings matter; informational tags (hardening advice, the notes beside the
# examples counted as documentation) do not.
findings=$(lintian "$deb" 2>&1 | grep -E '^[EW]: ')
[[ -z "$findings" ]] || fail "lintian: $findings"

dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x"
[[ -x "$work/unpacked/usr/bin/kulmera" ]] || fail "no program in the unpacked package"

finish "fields, ${#expected[@]} files, lintian clean, unpacked into $work/unpacked"
