# Sourced by the desktop tests: installs the build into a throw-away prefix that
# is also the XDG data folder, so the desktop's databases see its files, and
# gives the test an empty HOME and folders of its own.
#
#   source xdg_session.sh BUILD_DIR
build=${1:?usage: TEST BUILD_DIR}
work=$(mktemp -d)
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup_steps=('rm -rf "$work"')
trap 'for ((i = ${#cleanup_steps[@]} - 1; i >= 0; i--)); do eval "${cleanup_steps[i]}"; done' EXIT

prefix="$work/xdg"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
share="$prefix/share"
export HOME="$work/home" XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config"
export XDG_CONFIG_DIRS="$work/config-dirs" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_CACHE_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset RAMIDOKU_HOME
export PATH="$prefix/bin:$PATH"
update-mime-database "$share/mime" || fail "update-mime-database failed"
update-desktop-database "$share/applications" || fail "update-desktop-database failed"
cd "$work"
