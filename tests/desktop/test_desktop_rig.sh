#!/usr/bin/env bash
# The desktop rig itself (scripts/desktop.sh), run with a stand-in command that reports what it
# sees and then waits to be stopped, with a child of its own:
# - the X server lets in a client that holds the rig's cookie and refuses one without it;
# - TERM, INT or HUP to the rig end the command, its child, the X server and the window manager
#   within a few seconds;
# - KILL of the rig leaves neither the X server nor the window manager nor the command running.
#     test_desktop_rig.sh PATH/TO/desktop.sh
set -uo pipefail
rig=$1
scratch=$(mktemp -d)
failures=0
started=()  # every process a case saw, ended by its id when the test ends
finish() {
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# With job control a background job takes INT as one started from a terminal does (a script
# without it starts its jobs with INT ignored, which no trap can undo).
set -m

# A process has ended: gone, or a zombie that nobody has reaped yet.
ended() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}
allEnded() {
  local pid
  for pid in "$@"; do ended "$pid" || return 1; done
}
# Waits until a command succeeds; the seconds given are only a guard against a hang.
waitUntil() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# The rig's children by name: its X server and its window manager.
childNamed() {
  local child
  for child in $(cat "/proc/$1/task/$1/children" 2>/dev/null); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$2" ] && echo "$child"
  done
}
nameOf() { cat "/proc/$1/comm" 2>/dev/null || echo "ended"; }
# Ends by its id whatever of a case is still running, and reaps the rig.
endCase() {
  local pid
  for pid in "$rig_pid" $xvfb $openbox $command $grandchild; do ended "$pid" || kill -KILL "$pid" 2>/dev/null; done
  wait "$rig_pid" 2>/dev/null
}

# Starts the rig with the stand-in, waits until the stand-in runs, and sets rig_pid, xvfb,
# openbox, command (the stand-in), grandchild (its child), display and authority.
startRig() {
  local info="$scratch/info"
  rm -f "$info"
  xvfb= openbox= command= grandchild=
  bash "$rig" bash -c 'sleep 600 & echo "$$ $! $DISPLAY $XAUTHORITY" >"$0.part" && mv "$0.part" "$0"; wait' "$info" \
    >"$scratch/rig.log" 2>&1 &
  rig_pid=$!
  started+=("$rig_pid")
  if ! waitUntil 120 test -s "$info"; then
    fail "the command did not start on the rig"
    sed 's/^/  /' "$scratch/rig.log" >&2
    return 1
  fi
  read -r command grandchild display authority <"$info"
  xvfb=$(childNamed "$rig_pid" Xvfb)
  openbox=$(childNamed "$rig_pid" openbox)
  started+=("$command" "$grandchild" $xvfb $openbox)
  [ -n "$xvfb" ] || fail "no X server among the rig's children"
  [ -n "$openbox" ] || fail "no window manager among the rig's children"
  [ -n "$xvfb" ] && [ -n "$openbox" ]
}

# ---- the X server lets in only the clients that hold the rig's cookie ----
if startRig; then
  if ! DISPLAY=$display XAUTHORITY=$authority xprop -root >/dev/null 2>&1; then
    fail "a client with the rig's cookie ($authority) was refused by $display"
  fi
  : >"$scratch/no-cookie"
  if DISPLAY=$display XAUTHORITY=$scratch/no-cookie xprop -root >/dev/null 2>&1; then
    fail "a client without the rig's cookie was let in by $display"
  fi
  case $authority in
    "$HOME"/*|"") fail "the command's cookie is the user's own: '$authority'" ;;
  esac
  kill -TERM "$rig_pid"
  waitUntil 10 allEnded "$rig_pid" "$xvfb" "$openbox" "$command" "$grandchild"
  endCase
fi

# ---- TERM, INT or HUP stop everything within a few seconds ----
for signal in TERM INT HUP; do
  startRig || continue
  kill "-$signal" "$rig_pid"
  if ! waitUntil 10 allEnded "$rig_pid"; then
    fail "$signal: the rig still runs 10 s after it (its command still runs: $(nameOf "$command"))"
  elif ! waitUntil 10 allEnded "$xvfb" "$openbox" "$command" "$grandchild"; then
    fail "$signal: left running: X server $(nameOf "$xvfb"), window manager $(nameOf "$openbox")," \
      "command $(nameOf "$command"), its child $(nameOf "$grandchild")"
  fi
  endCase
done

# ---- KILL leaves no server and no command behind ----
if startRig; then
  kill -KILL "$rig_pid"
  wait "$rig_pid" 2>/dev/null
  if ! waitUntil 10 allEnded "$xvfb" "$openbox" "$command"; then
    fail "KILL: left running: X server $(nameOf "$xvfb"), window manager $(nameOf "$openbox")," \
      "command $(nameOf "$command")"
  fi
  endCase
fi

[ "$failures" -eq 0 ] && echo "the desktop rig stops at once and lets in only its own clients"
exit $((failures > 0))
