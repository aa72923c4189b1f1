#!/usr/bin/env bash
# The Debian package as scripts/package builds it: CPack over the same install,
# its dependencies computed from the libraries the programs link plus the
# packages they only run or read, and lintian with no error.
#
#   package_test.sh BUILD_DIR
set -u
build=${1:?usage: package_test.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/ramidoku_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "no ramidoku_*.deb was made"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libharfbuzz0b libcups2 \
    libfontconfig1 fonts-ipafont-mincho fonts-ipaexfont-mincho fonts-ipamj-mincho glabels-data cups-client; do
    [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/ramidoku ./usr/bin/ramidoku-cli ./usr/share/applications/ramidoku.desktop \
    ./usr/share/mime/packages/ramidoku.xml ./usr/share/thumbnailers/ramidoku.thumbnailer \
    ./usr/share/metainfo/ramidoku.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/ramidoku.svg \
    ./usr/share/icons/hicolor/16x16/apps/ramidoku.png ./usr/share/icons/hicolor/256x256/apps/ramidoku.png \
    ./usr/share/man/man1/ramidoku-cli.1.gz ./usr/share/bash-completion/completions/ramidoku-cli \
    ./usr/share/ramidoku/InitRef.zei ./usr/share/ramidoku/help/index.html ./usr/share/doc/ramidoku/copyright; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done

lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log"
(( PIPESTATUS[0] == 0 )) || fail "lintian reports errors"
echo "lintian: $(grep -c '^E:' "$work/lintian.log") errors, $(grep -c '^W:' "$work/lintian.log") warnings"
