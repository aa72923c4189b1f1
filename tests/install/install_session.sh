# Sourced by the install tests: installs the build into a throw-away DESTDIR
# with the prefix /usr, as the package does, and gives the test an empty HOME.
#
#   source install_session.sh BUILD_DIR
build=${1:?usage: TEST BUILD_DIR}
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
prefix="$work/root/usr"
export HOME="$work/home"
mkdir -p "$HOME"
unset RAMIDOKU_HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
