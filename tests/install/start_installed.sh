#!/usr/bin/env bash
# Starts an installed program the way a shell does, by a path in bin/, on an Xvfb display of its
# own, and checks that it found its data: after two seconds it is still running and has shown no
# error box (each box also prints "<caption>: <text>" on stderr; a missing data file shows one
# captioned エラー発生).
#   bash start_installed.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    # SIGTERM closes an error box and ends the program in order; a program that ignores it is
    # killed after five seconds.
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null
  fi
  if [ -n "$game_pid" ]; then wait "$game_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "start_installed: FAIL ($1)"
  if [ -s "$work/stderr" ]; then
    echo "--- $program stderr:"
    cat "$work/stderr"
  fi
  exit 1
}

[ -x "$program" ] || fail "$program is not an executable"

# -noreset: the server stays up between clients, so a client connecting just as another leaves is
# not refused.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 640x560x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_no <&3 || fail "Xvfb did not start"
exec 3>&-

# A private runtime directory holds the single-instance lock, so a program running elsewhere on
# the machine cannot keep this one from starting.
mkdir -m 700 "$work/runtime"
DISPLAY=":$display_no" XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
  "$program" >/dev/null 2>"$work/stderr" &
game_pid=$!
sleep 2

if grep -q "エラー発生" "$work/stderr"; then
  fail "an error box: the program did not find its data"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the program ended within two seconds"
echo "start_installed: PASS ($program)"
