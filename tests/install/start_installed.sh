#!/usr/bin/env bash
# Starts an installed program the way a shell does, by a path in bin/, on an Xvfb display of its
# own (scripts/window_common.sh's), and checks that it found its data: after two seconds it is
# still running and has shown no error box (each box also prints "<caption>: <text>" on stderr; a
# missing data file shows one captioned エラー発生).
#   bash start_installed.sh PROGRAM WINDOW_COMMON   # WINDOW_COMMON: scripts/window_common.sh
set -u
source "$2"
program=$1

# Its reason, then what the program wrote on stderr; the script ends unsuccessful.
fail() {
  echo "start_installed: FAIL ($1)"
  if [ -s "$work/stderr" ]; then
    echo "--- $program stderr:"
    cat "$work/stderr"
  fi
  exit 1
}

[ -x "$program" ] || fail "$program is not an executable"
start_display 640x560x24 >/dev/null || fail "Xvfb did not start"
private_runtime_dir
SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>"$work/stderr" &
game_pid=$!
sleep 2

if grep -q "エラー発生" "$work/stderr"; then
  fail "an error box: the program did not find its data"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the program ended within two seconds"
echo "start_installed: PASS ($program)"
