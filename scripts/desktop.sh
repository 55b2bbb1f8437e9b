#!/usr/bin/env bash
# Runs a command on a private X server with a window manager (Xvfb and openbox), for the tests
# of what only a window manager shows:
#     scripts/desktop.sh ctest -L desktop --timeout 300
# The server picks a free display itself and lets in only the clients that hold a cookie of
# its own, kept in a folder of this run. The command sees DISPLAY, XAUTHORITY (that cookie),
# QT_QPA_PLATFORM=xcb and CALYX_DESKTOP_TESTS=1, with which the desktop tests fail, never skip,
# when they find no window manager; its standard input is empty.
# The command, the server and the window manager are stopped when the command ends, however it
# ends, and at once when this script is told to stop (TERM, INT or HUP, passed on to the
# command's process group as TERM). Should the script itself be killed outright, the server, the
# window manager and the command itself (not what it started) are told to stop all the same.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop xauth mcookie setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done

# How long a stopped process has to end before it is killed outright.
grace=3

work=$(mktemp -d)
xvfb_pid=
openbox_pid=
command_pid=

# Ends a process (or with -g the process group it leads) that this script started: TERM, then
# KILL once the grace time has passed. Returns when the process has ended.
end() {
  local target=$1 pid=$1
  if [ "$1" = -g ]; then pid=$2; target=-$2; fi
  kill -TERM -- "$target" 2>/dev/null || true
  # The timer holds none of the script's outputs, so that nothing waits for it.
  (sleep "$grace"; kill -KILL -- "$target" 2>/dev/null) </dev/null >/dev/null 2>&1 &
  local timer=$!
  wait "$pid" 2>/dev/null || true
  kill -KILL "$timer" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
}
stop() {
  trap '' HUP INT TERM
  if [ -n "$command_pid" ]; then end -g "$command_pid"; fi
  if [ -n "$openbox_pid" ]; then end "$openbox_pid"; fi
  if [ -n "$xvfb_pid" ]; then end "$xvfb_pid"; fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "desktop: $1" >&2
  if [ -n "${2:-}" ] && [ -s "$2" ]; then sed 's/^/  /' "$2" >&2; fi
  exit 1
}

# Every process started here gets a process group of its own, so that a Ctrl-C on the terminal
# reaches this script alone, which then stops the command before the servers. The servers and
# the command get TERM when this script ends, whatever ends it (setpriv --pdeathsig).
set -m

# The server's cookie. The server takes every cookie of its file, whatever display it names;
# the clients look theirs up by the display, which is known only once the server has started.
export XAUTHORITY="$work/Xauthority"
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"

# The server writes the display it took to the pipe once it accepts connections.
mkfifo "$work/displayfd"
setpriv --pdeathsig TERM Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp \
  3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r -t 30 display <"$work/displayfd" || true
[ -n "$display" ] || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=":$display"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

# openbox with its own default settings, whatever the user's own are.
mkdir "$work/config"
XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS=/etc/xdg setpriv --pdeathsig TERM openbox --sm-disable \
  </dev/null >"$work/openbox.log" 2>&1 &
openbox_pid=$!
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$openbox_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "openbox stopped before it took the display $DISPLAY" "$work/openbox.log"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not take the display $DISPLAY within 30 s" "$work/openbox.log"
  sleep 0.1
done

# The command runs in the background so that a signal to this script is handled at once: the
# wait below returns when one arrives, and its trap stops everything. Whatever the command
# leaves running in its process group is stopped with the servers.
QT_QPA_PLATFORM=xcb CALYX_DESKTOP_TESTS=1 setpriv --pdeathsig TERM -- "$@" </dev/null &
command_pid=$!
status=0
wait "$command_pid" || status=$?
exit "$status"
