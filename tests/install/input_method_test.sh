#!/usr/bin/env bash
# Typing Japanese for real: under Xvfb and a D-Bus session of their own, fcitx5
# with Mozc as the active engine, the installed ramidoku started with
# QT_IM_MODULE=fcitx. "yamadatarou" is typed into the text pane, converted
# (Space) and committed (Return); the text pane must hold 山田太郎, which is
# then set vertically in a frame dragged on the layout pane. Mozc's server
# will not run as root, so as root the session runs as an unprivileged user.
#
#   input_method_test.sh BUILD_DIR
set -u
build=${1:?usage: input_method_test.sh BUILD_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb fcitx5 fcitx5-remote dbus-daemon xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
[[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so ||
   -n $(find /usr/lib -name 'libfcitx5platforminputcontextplugin.so' -path '*qt6*' 2>/dev/null | head -n 1) ]] ||
    { echo "no fcitx5-frontend-qt6"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null || fail "cmake --install failed"

# The session script goes with the install, so the user it runs as needs no
# way into the checkout (a private clone folder, say).
cp "$(dirname "$(readlink -f "$0")")/input_method_session.sh" "$work/"
run_as=()
if ((EUID == 0)); then
    user=ramidoku-im
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user" ||
        fail "cannot make the user $user"
    chown -R "$user" "$work"
    run_as=(runuser -u "$user" --)
fi
"${run_as[@]}" env -i PATH=/usr/bin:/bin bash "$work/input_method_session.sh" "$work"
status=$?
# The screenshots of the session stay in the build tree, to look at.
mkdir -p "$build/Testing/input-method"
cp "$work"/*.png "$build/Testing/input-method/" 2>/dev/null
exit $status
