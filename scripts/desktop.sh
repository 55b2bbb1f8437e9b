#!/usr/bin/env bash
# Runs a command on a private X server with a window manager (Xvfb and openbox), for the tests
# of what only a window manager shows:
#     scripts/desktop.sh ctest -L desktop --timeout 300
# The server picks a free display itself; the server and the window manager are stopped when
# the command ends, however it ends. The command sees DISPLAY, QT_QPA_PLATFORM=xcb and
# CALYX_DESKTOP_TESTS=1, with which the desktop tests fail, never skip, when they find no
# window manager.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
openbox_pid=
stop() {
  if [ -n "$openbox_pid" ]; then kill "$openbox_pid" 2>/dev/null || true; wait "$openbox_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "desktop: $1" >&2
  if [ -n "${2:-}" ] && [ -s "$2" ]; then sed 's/^/  /' "$2" >&2; fi
  exit 1
}

# The server writes the display it took to the pipe once it accepts connections.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r -t 30 display <"$work/displayfd" || true
[ -n "$display" ] || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=":$display"

# openbox with its own default settings, whatever the user's own are.
mkdir "$work/config"
XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS=/etc/xdg openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$openbox_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "openbox stopped before it took the display $DISPLAY" "$work/openbox.log"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not take the display $DISPLAY within 30 s" "$work/openbox.log"
  sleep 0.1
done

status=0
QT_QPA_PLATFORM=xcb CALYX_DESKTOP_TESTS=1 "$@" || status=$?
exit "$status"
