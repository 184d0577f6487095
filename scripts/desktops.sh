#!/usr/bin/env bash
# The error box on the desktops people run the game on: for each desktop (a bare X server, eleven
# window managers on one, weston) and each program, N runs of the real program over a copy of its
# data with IMAGE/COIN1.BMP missing and SOUND/SHOT.WAV spoilt, which makes two boxes in a row. Each
# desktop gets an 800 x 600 x 24 Xvfb of its own. A maintainer's tool, not run by CI.
#
#   bash scripts/desktops.sh [-d none,openbox,...] [-p w480,800] [-n RUNS] [-o LOG-DIR]
#
# Per run, counted per desktop and program:
#   shown    a visible window titled エラー発生 within 10 s, for each box
#   legible  the box's rectangle on the screen (import -window root) holds the box's picture: the
#            sign's yellow and its black mark, the message area's white, the band's grey and the
#            OK button's blue edge in their amounts (platform/message_box_picture.cpp), for each box
#            (given 3 s, for the managers that fade windows in)
#   above    the box's frame is stacked above the game's among the root's children (what the X server
#            draws by; the manager's _NET_CLIENT_LIST_STACKING is logged beside) and is legible
#   keys     the keyboard focus is the box or a window inside its frame, for each box
#   enter    Return closes the first box (the second box's line comes on standard error), and the
#            second (its window goes, and no third line comes)
#   back     after the boxes the focus is the game's window (or inside its frame)
#   start    Return on the title changes the game's picture (a still title, then most of its
#            pixels differ within 5 s)
#   sigterm  SIGTERM ends the program within 1 s with exit code 0
#   clean    the program neither ended by itself before the SIGTERM nor outlived it by 5 s (then it
#            is killed and counted as hung)
# and, on a desktop with workspaces, two more runs of the program for each run, in which the
# player turns to another workspace while the first box is up:
#   away-term  with the first box up and holding the keyboard, the second workspace is shown; a
#              second later SIGTERM ends the program within 1 s with exit code 0
#   away-back  with the first box up and holding the keyboard, the second workspace is shown; a
#              second later it still is (the box did not pull the player back), and once the first
#              is shown again the box is viewable, has the keyboard back and closes on Return pressed
#              at once (the second box's line comes); SIGTERM then ends the run
# Workspaces are switched through EWMH (_NET_CURRENT_DESKTOP), under i3 with i3-msg (i3 makes a
# workspace only when it is asked for by name); a manager that starts with one is given two. The
# away checks are n/a without a window manager, under twm (no EWMH) and under weston.
# Under weston the X tools see only weston's own window: the boxes and the game are found in its
# scene graph (weston --debug, weston-debug scene-graph: titles, places, top first), their pixels in
# weston's window, and keys go into weston's window; keys and back are n/a there.
#
# Prints one line per desktop and program with the runs passing each check and the seconds it took;
# the log directory (default build/desktops/<time>) holds per cell each run's results, the first
# failure of each check with its detail and the files of the first failing run (the away runs' in
# its away-term and away-back), and the number of workspaces each desktop had.
set -uo pipefail
cd "$(dirname "$0")/.."

all_desktops=(none openbox fluxbox icewm twm xfwm4 metacity i3 jwm mutter kwin weston)
desktops=("${all_desktops[@]}")
programs=(w480 800)
runs=5
log_dir="build/desktops/$(date +%Y%m%d-%H%M%S)"
while getopts "d:p:n:o:h" option; do
  case "$option" in
    d) IFS=, read -r -a desktops <<<"$OPTARG" ;;
    p) IFS=, read -r -a programs <<<"$OPTARG" ;;
    n) runs="$OPTARG" ;;
    o) log_dir="$OPTARG" ;;
    *) sed -n '2,7p' "$0"; exit 2 ;;
  esac
done
for desktop in "${desktops[@]}"; do
  [[ " ${all_desktops[*]} " == *" $desktop "* ]] || { echo "unknown desktop: $desktop"; exit 2; }
done
for p in "${programs[@]}"; do
  [[ "$p" == w480 || "$p" == 800 ]] || { echo "unknown program: $p"; exit 2; }
done

source scripts/window_common.sh
install_tools Xvfb:xvfb xdotool:xdotool import:imagemagick xprop:x11-utils wmctrl:wmctrl \
  dbus-daemon:dbus-daemon openbox:openbox fluxbox:fluxbox icewm:icewm twm:twm xfwm4:xfwm4 \
  xfconf-query:xfconf metacity:metacity i3:i3-wm jwm:jwm mutter:mutter kwin_x11:kwin-x11 \
  weston:weston jq:jq
build_missing morventica-800
mkdir -p "$log_dir"

# Everything this script starts carries this mark in its environment, so that what a desktop
# starts on its own (xfconfd through D-Bus, i3bar, kwin's helpers) is found by its id at the end.
export MORV_DESKTOPS_MARK="desktops-$$-$RANDOM"
export SDL_AUDIODRIVER=dummy
wm_pid=""
dbus_pid=""
desktop_now=""

# Ends one process: SIGTERM, then SIGKILL after a moment.
end_process() {  # end_process PID
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
}
# Whatever is left with this script's mark, by its id.
end_marked() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}; pid=${pid%/environ}
    [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] || continue
    if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qx "MORV_DESKTOPS_MARK=$MORV_DESKTOPS_MARK"; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
}
# The program, then the desktop, its D-Bus and its X server.
end_desktop() {
  end_process "$game_pid"; game_pid=""
  end_process "$wm_pid"; wm_pid=""
  end_process "$dbus_pid"; dbus_pid=""
  end_process "$xvfb_pid"; xvfb_pid=""
  end_marked
}
on_exit() {
  end_desktop
  rm -rf "$work"
}
trap on_exit EXIT
trap 'echo "interrupted"; exit 130' INT TERM HUP

# X tools with a bound: a stuck server must not stop the script.
x() { timeout 5 "$@" 2>/dev/null; }
# A person's key press, through XTEST to the window with the focus: down, a tenth of a second, up.
# (The game reads its keys once a frame: down and up within one frame may go unseen.)
press() {
  x xdotool keydown "$1"
  sleep 0.1
  x xdotool keyup "$1"
}

# ---- The data: build/bin's, COIN1.BMP removed and SHOT.WAV's RIFF mark overwritten.
data="$work/data"
mkdir -p "$data"
cp -r build/bin/ICON build/bin/IMAGE build/bin/MIDI build/bin/SOUND "$data/"
cp build/bin/morventica-w480 build/bin/morventica-800 "$data/"
rm "$data/IMAGE/COIN1.BMP"
printf 'JUNK' | dd of="$data/SOUND/SHOT.WAV" bs=1 conv=notrunc status=none
boxes_expected=2

# ---- Desktops.
# Waits up to 10 s for a window manager to name its check window on the root (the EWMH sign that
# it runs); twm names none: it is given a second.
wait_for_wm() {  # wait_for_wm DESKTOP
  if [ "$1" = twm ]; then sleep 1; kill -0 "$wm_pid" 2>/dev/null; return; fi
  local _
  for _ in $(seq 50); do
    kill -0 "$wm_pid" 2>/dev/null || return 1
    x xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && { sleep 0.5; return 0; }
    sleep 0.2
  done
  return 1
}

weston_window=""
# How the desktop's workspaces are switched: ewmh, i3, or none.
workspaces=none
start_desktop() {  # start_desktop DESKTOP: its display, runtime directory, D-Bus and manager
  local dir="$work/$1"
  mkdir -p "$dir/home"
  workspaces=none
  start_display 800x600x24 || return 1
  export XDG_RUNTIME_DIR="$dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # A home of its own: window managers write their settings there on a first start.
  export HOME="$dir/home"
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
  export DBUS_SESSION_BUS_ADDRESS="${bus%% *}"
  dbus_pid=$(echo "$bus" | awk '{ print $2 }')
  local command=()
  case "$1" in
    none) return 0 ;;
    mutter) command=(mutter --x11 --replace) ;;
    kwin) command=(kwin_x11 --replace) ;;
    i3)
      # The system's settings less the first start's wizard, which takes the keyboard.
      mkdir -p "$HOME/.config/i3"
      grep -v i3-config-wizard /etc/i3/config >"$HOME/.config/i3/config"
      command=(i3) ;;
    weston)
      command=(weston --backend=x11-backend.so --socket=morv-desktops --width=800 --height=600
               --debug) ;;
    *) command=("$1") ;;
  esac
  "${command[@]}" >"$log_dir/$1.desktop.log" 2>&1 &
  wm_pid=$!
  if [ "$1" = weston ]; then
    local _
    for _ in $(seq 100); do
      [ -S "$XDG_RUNTIME_DIR/morv-desktops" ] && break
      sleep 0.1
    done
    weston_window=$(x xdotool search --class weston | head -1)
    [ -n "$weston_window" ] || return 1
    x xdotool windowfocus "$weston_window"
    sleep 0.5
    return 0
  fi
  wait_for_wm "$1" || return 1
  give_workspaces "$1"
}
# Sets `workspaces` for the desktop; an EWMH manager with a single workspace (kwin's first start)
# is asked for two.
give_workspaces() {  # give_workspaces DESKTOP
  case "$1" in
    twm) workspaces=none; return ;;
    i3) workspaces=i3; return ;;
  esac
  workspaces=ewmh
  local count
  count=$(x xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = //p')
  if [ "${count:-0}" -lt 2 ]; then
    x wmctrl -n 2
    sleep 0.5
    count=$(x xprop -root _NET_NUMBER_OF_DESKTOPS | sed -n 's/.* = //p')
  fi
  echo "$1: ${count:-no} workspaces" >>"$log_dir/workspaces"
}

# ---- Windows under X.
# The top-level window (a manager's frame, or the window itself) holding a window.
top_frame() {  # top_frame WINDOW (decimal or hex)
  local w=$1 parent root
  root=$(x xwininfo -root | awk '/Window id:/ { print $4; exit }')
  for _ in 1 2 3 4 5 6 7 8; do
    parent=$(x xwininfo -children -id "$w" | awk '/Parent window id:/ { print $4; exit }')
    if [ -z "$parent" ] || [ "$parent" = "$root" ] || [ "$parent" = 0x0 ]; then
      printf '%d\n' "$w"
      return
    fi
    w=$parent
  done
  printf '%d\n' "$w"
}
# "X Y WIDTH HEIGHT VIEWABLE(1/0)" of a window, on the screen.
geometry() {  # geometry WINDOW
  x xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } /Map State:/ { v = ($3 == "IsViewable") }
    END { if (w != "") print x, y, w, h, v + 0 }'
}
# The box: a visible window of the program's whose _NET_WM_NAME is エラー発生 (xdotool's search by
# name reads only the Latin-1 WM_NAME).
box_window() {
  local w
  for w in $(x xdotool search --onlyvisible --pid "$game_pid"); do
    if x xprop -id "$w" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "エラー発生"'; then
      echo "$w"
      return
    fi
  done
}
game_window() { x xdotool search --all --pid "$game_pid" --name '^MORVENTICA' | head -1; }
# 0 when the keyboard focus is WINDOW or a window inside its manager's frame (not the frame's
# own); `focus` and `focus_frame` tell where it is.
has_focus() {  # has_focus WINDOW
  local frame
  focus=$(x xdotool getwindowfocus)
  focus_frame=""
  [ -n "$1" ] && [ -n "$focus" ] || return 1
  focus_frame=$(top_frame "$focus")
  frame=$(top_frame "$1")
  [ "$focus" = "$1" ] || { [ "$focus_frame" = "$frame" ] && [ "$focus" != "$frame" ]; }
}

# ---- Workspaces, numbered from 0 as EWMH has them (i3's are named from 1).
show_workspace() {  # show_workspace N
  if [ "$workspaces" = i3 ]; then x i3-msg -q workspace "$(($1 + 1))"
  else x xdotool set_desktop "$1"; fi
}
# The workspace shown.
workspace_now() {
  if [ "$workspaces" = i3 ]; then
    x i3-msg -t get_workspaces | jq -r '.[] | select(.focused) | .num - 1'
  else
    x xprop -root _NET_CURRENT_DESKTOP | sed -n 's/.* = //p'
  fi
}
# Waits up to 2 s for workspace N to be shown; false when it is not.
await_workspace() {  # await_workspace N
  local _
  for _ in $(seq 10); do
    [ "$(workspace_now)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# ---- Windows under weston: its scene graph, top first, one line a top-level window:
# "X Y X2 Y2<tab>TITLE" in weston's output, which its X window shows from its own top left corner.
scene() {
  WAYLAND_DISPLAY=morv-desktops timeout 3 weston-debug scene-graph 2>/dev/null | awk '
    /role xdg_toplevel/ { match($0, /top-level window \047.*\047 of/); title = substr($0, RSTART + 18, RLENGTH - 22); want = 1; next }
    want && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5 "\t" title; want = 0 }'
}
scene_rect() {  # scene_rect TITLE-PREFIX: "X Y WIDTH HEIGHT" on the X screen of its first view
  local ox oy
  read -r ox oy _ < <(geometry "$weston_window")
  scene | awk -F '\t' -v t="$1" -v ox="$ox" -v oy="$oy" 'index($2, t) == 1 {
    split($1, a, " "); print a[1] + ox, a[2] + oy, a[3] - a[1], a[4] - a[2]; exit }'
}

# ---- Pixels.
# The counts of the box picture's colours within a rectangle of a screenshot.
colour_counts() {  # colour_counts PNG "X Y W H": "yellow black white band edge"
  local gx gy gw gh
  read -r gx gy gw gh <<<"$2"
  convert "$1" -crop "${gw}x${gh}+${gx}+${gy}" +repage -format %c histogram:info:- 2>/dev/null |
    awk '{ n = $1 + 0 }
      /#FFD21F/ { yellow += n } /#000000/ { black += n } /#FFFFFF/ { white += n }
      /#F0F0F0/ { band += n } /#0078D7/ { edge += n }
      END { print yellow + 0, black + 0, white + 0, band + 0, edge + 0 }'
}
# 0 when the rectangle shows the box's picture: the sign (240 yellow pixels, its mark 64
# black ones), the text's ink, the white message area (over a third of the box), the grey band
# (over a fifth) and the button's edge (228 pixels). A black or a covered rectangle has not these.
legible_at() {  # legible_at PNG "X Y W H"
  local yellow black white band edge w h
  read -r yellow black white band edge < <(colour_counts "$1" "$2")
  read -r _ _ w h <<<"$2"
  legible_counts="yellow $yellow black $black white $white band $band edge $edge of $((w * h))"
  [ "$yellow" -ge 200 ] && [ "$black" -ge 150 ] && [ "$white" -ge $((w * h / 3)) ] &&
    [ "$band" -ge $((w * h / 5)) ] && [ "$edge" -ge 200 ]
}
# Pixels differing (beyond 5 % in colour) between two crops of the same size.
# -1 when they cannot be compared.
differing() {
  compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | awk '{ print ($1 ~ /^[0-9.e+]+$/) ? int($1) : -1; exit }'
}
crop() {  # crop SHOT "X Y W H" OUT
  local gx gy gw gh
  read -r gx gy gw gh <<<"$2"
  convert "$1" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$3"
}

# ---- One run.
# The program runs under a subshell that writes its exit code to the run's directory as it ends.
alive() { [ ! -e "$run_dir/exit_code" ]; }
exit_code() { cat "$run_dir/exit_code" 2>/dev/null; }
boxes_seen() { grep -c '^エラー発生: ' "$run_dir/stderr" 2>/dev/null; }
# Sets a check's result: pass, fail (with the detail) or n/a; a failure stands.
declare -A result detail
verdict() {  # verdict CHECK pass|fail|n/a [DETAIL]
  if [ -z "${result[$1]:-}" ] || [ "${result[$1]}" = pass ]; then
    result[$1]=$2
    detail[$1]="${3:-}"
  fi
}
gone_note() { alive || echo " (the program had ended, exit code $(exit_code))"; }

checks=(shown legible above keys enter back start sigterm clean away-term away-back)

# Looks at box number N (1 or 2): shown, legible, above and keys.
look_at_box() {  # look_at_box N
  local n=$1 box="" rect="" _
  for _ in $(seq 50); do
    alive || break
    if [ "$desktop" = weston ]; then
      rect=$(scene_rect 'エラー発生')
      [ -n "$rect" ] && [ "$(boxes_seen)" -ge "$n" ] && break
    else
      box=$(box_window)
      [ -n "$box" ] && [ "$(boxes_seen)" -ge "$n" ] && break
      box=""
    fi
    sleep 0.2
  done
  if [ -z "$box$rect" ]; then
    verdict shown fail "box $n: no visible window titled エラー発生 in 10 s$(gone_note)"
    for c in legible above keys; do verdict "$c" fail "box $n not shown"; done
    return 1
  fi
  verdict shown pass
  shown_at=$(date +%s%N)
  [ -n "$box" ] && read -r bx by bw bh _ < <(geometry "$box") && rect="$bx $by $bw $bh"

  # Legible: given up to 3 s to be drawn (a compositor may fade it in).
  local legible=1
  for _ in $(seq 10); do
    x import -window root "$run_dir/box$n.png"
    legible_at "$run_dir/box$n.png" "$rect" && { legible=0; break; }
    sleep 0.3
  done
  if [ $legible -eq 0 ]; then verdict legible pass
  else verdict legible fail "box $n at $rect: $legible_counts (box$n.png)"; fi

  # Above the game.
  if [ "$desktop" = weston ]; then
    local order
    order=$(scene | cut -f2 | tr '\n' '|')
    if [[ "$order" == *MORVENTICA*エラー発生* ]]; then
      verdict above fail "box $n: weston's views, top first: $order"
    elif [ $legible -ne 0 ]; then
      verdict above fail "box $n: stacked above, but its pixels are not on the screen"
    else
      verdict above pass
    fi
    verdict keys n/a
    return 0
  fi
  # The X server's stacking of the top-level frames decides what is drawn over what: xwininfo
  # lists the root's children top first. The manager's _NET_CLIENT_LIST_STACKING (bottom first) is
  # logged beside it (jwm's is left behind when a window is shown again).
  local game="" box_frame game_frame="" child at=0 box_at="" game_at="" how stacking
  game=$(game_window)
  box_frame=$(top_frame "$box")
  [ -n "$game" ] && game_frame=$(top_frame "$game")
  for child in $(x xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    at=$((at + 1))
    [ "$((child))" = "$box_frame" ] && box_at=$at
    [ "$((child))" = "${game_frame:-0}" ] && game_at=$at
  done
  above_ok=$([ -n "$box_at" ] && { [ -z "$game_at" ] || [ "$box_at" -lt "$game_at" ]; } && echo 1 || echo 0)
  stacking=$(x xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p')
  how="root's children, top first: box's frame at ${box_at:-none}, game's at ${game_at:-none}"
  how="$how (_NET_CLIENT_LIST_STACKING, bottom first: ${stacking:-none}; box $(printf 0x%x "$box"), game $(printf 0x%x "${game:-0}"))"
  if [ "$above_ok" != 1 ]; then verdict above fail "box $n: $how"
  elif [ $legible -ne 0 ]; then verdict above fail "box $n: $how, but its pixels are not on the screen"
  else verdict above pass; fi

  # Keyboard: up to 3 s for the focus to come to the box.
  for _ in $(seq 15); do
    has_focus "$box" && { verdict keys pass; return 0; }
    sleep 0.2
  done
  verdict keys fail "box $n: focus ${focus:-none} (frame ${focus_frame:-}), box $box (frame $box_frame)"
  return 0
}

# Enter on box N; true when it closed within 3 s.
close_box() {  # close_box N
  local n=$1 _
  # Not sooner than a person would: a second after the box came.
  local waited=$(( ($(date +%s%N) - shown_at) / 1000000 ))
  [ "$waited" -lt 1000 ] && sleep "0.$(printf '%03d' $((1000 - waited)))"
  [ "$desktop" = weston ] && x xdotool windowfocus "$weston_window"
  press Return
  for _ in $(seq 15); do
    sleep 0.2
    alive || return 1
    if [ "$n" -lt "$boxes_expected" ]; then
      [ "$(boxes_seen)" -gt "$n" ] && return 0
    elif [ "$desktop" = weston ]; then
      [ -z "$(scene_rect 'エラー発生')" ] && return 0
    else
      [ -z "$(box_window)" ] && return 0
    fi
  done
  return 1
}

# Starts the program in the run's directory: `game_pid` is the program's, `wrapper_pid` the
# subshell's that writes its exit code.
start_program() {  # start_program PROGRAM
  local program_file="$data/morventica-$1" _
  mkdir -p "$run_dir"
  local environment=()
  [ "$desktop" = weston ] &&
    environment=(-u DISPLAY WAYLAND_DISPLAY=morv-desktops SDL_VIDEODRIVER=wayland)
  (
    sh -c 'echo $$ >"$0/pid"; exec "$@"' "$run_dir" env "${environment[@]}" "$program_file" \
      >"$run_dir/stdout" 2>"$run_dir/stderr"
    echo $? >"$run_dir/exit_code.new" && mv "$run_dir/exit_code.new" "$run_dir/exit_code"
  ) 2>/dev/null &
  wrapper_pid=$!
  for _ in $(seq 50); do [ -s "$run_dir/pid" ] && break; sleep 0.02; done
  game_pid=$(cat "$run_dir/pid")
}
# SIGTERM, then up to 6 s for the program to end, then SIGKILL. `ended_in` is the tenths of a
# second it took to end, empty when it had to be killed.
term_program() {
  kill -TERM "$game_pid"
  local tenths=0
  while alive && [ $tenths -lt 60 ]; do sleep 0.1; tenths=$((tenths + 1)); done
  ended_in=$tenths
  if alive; then
    kill -KILL "$game_pid"
    ended_in=""
  fi
  wait "$wrapper_pid" 2>/dev/null
  game_pid=""
}

one_run() {  # one_run PROGRAM
  shown_at=0
  start_program "$1"

  local n
  for n in $(seq "$boxes_expected"); do
    look_at_box "$n" || break
    if ! close_box "$n"; then
      verdict enter fail "box $n: still there 3 s after Return$(gone_note)"
      # Closed another way, so that the later checks are made all the same.
      if [ "$desktop" != weston ]; then
        local box; box=$(box_window)
        [ -n "$box" ] && x xdotool windowactivate "$box"; x xdotool windowfocus "$box"
      fi
      close_box "$n"
    else
      verdict enter pass
    fi
  done
  sleep 0.5
  if [ "$(boxes_seen)" -ne "$boxes_expected" ]; then
    verdict enter fail "$(boxes_seen) boxes came, not $boxes_expected"
  fi

  # The keyboard back to the game.
  local game="" rect="" back_ok=1
  if [ "$desktop" = weston ]; then
    verdict back n/a
  else
    game=$(game_window)
    for _ in $(seq 15); do
      alive || break
      has_focus "$game" && { back_ok=0; break; }
      sleep 0.2
    done
    if [ $back_ok -eq 0 ]; then verdict back pass
    else verdict back fail "focus ${focus:-none} (frame ${focus_frame:-}), game ${game:-none}$(gone_note)"; fi
  fi

  # The title, still, then Return: most of the game's pixels change.
  local title_ok=1 count before after moved=0 total
  for _ in $(seq 20); do
    alive || break
    if [ "$desktop" = weston ]; then rect=$(scene_rect MORVENTICA)
    else game=$(game_window); [ -n "$game" ] && read -r gx gy gw gh _ < <(geometry "$game") && rect="$gx $gy $gw $gh"; fi
    if [ -n "$rect" ]; then
      x import -window root "$run_dir/screen.png"
      crop "$run_dir/screen.png" "$rect" "$run_dir/title_a.png"
      sleep 0.3
      x import -window root "$run_dir/screen.png"
      crop "$run_dir/screen.png" "$rect" "$run_dir/title.png"
      count=$(convert "$run_dir/title.png" -format %k info: 2>/dev/null)
      # The title: a still picture of many colours.
      if [ "$(differing "$run_dir/title_a.png" "$run_dir/title.png")" = 0 ] && [ "${count:-0}" -gt 200 ]; then
        title_ok=0; break
      fi
    fi
    sleep 0.3
  done
  if [ $title_ok -ne 0 ]; then
    verdict start fail "no still title in the game's window (${rect:-no window})$(gone_note)"
  else
    [ "$desktop" = weston ] && x xdotool windowfocus "$weston_window"
    press Return
    read -r _ _ gw gh <<<"$rect"
    total=$((gw * gh))
    for _ in $(seq 25); do
      sleep 0.2
      x import -window root "$run_dir/screen.png"
      crop "$run_dir/screen.png" "$rect" "$run_dir/after.png"
      moved=$(differing "$run_dir/title.png" "$run_dir/after.png")
      [ "${moved:-0}" -gt $((total / 3)) ] && break
    done
    if [ "${moved:-0}" -gt $((total / 3)) ]; then verdict start pass
    else verdict start fail "after Return ${moved:-?} of $total pixels changed (title.png, after.png)$(gone_note)"; fi
  fi

  # SIGTERM: gone within a second, with 0.
  if ! alive; then
    verdict sigterm fail "the program had ended by itself, exit code $(exit_code)"
    verdict clean fail "ended by itself, exit code $(exit_code); standard error: $(tail -n 3 "$run_dir/stderr" | tr '\n' ' ')"
  else
    term_program
    if [ -z "$ended_in" ]; then
      verdict sigterm fail "still running 1 s after SIGTERM"
      verdict clean fail "hung: still running 6 s after SIGTERM, killed"
    elif [ "$ended_in" -gt 10 ]; then
      verdict sigterm fail "still running 1 s after SIGTERM (ended after $ended_in tenths)"
    fi
    if [ "$(exit_code)" -eq 0 ]; then verdict sigterm pass
    else verdict sigterm fail "exit code $(exit_code) after SIGTERM"; fi
    verdict clean pass
  fi
  alive && kill -KILL "$game_pid"
  wait "$wrapper_pid" 2>/dev/null
  game_pid=""
}

# ---- The runs away from the box, each in a directory of its own inside the run's.
# Waits up to 10 s for the first box and 3 s more for it to have the keyboard: `box` is its
# window; on failure `box_note` says what was seen.
first_box_up() {
  local _
  box=""
  for _ in $(seq 50); do
    alive || break
    box=$(box_window)
    [ -n "$box" ] && [ "$(boxes_seen)" -ge 1 ] && break
    box=""
    sleep 0.2
  done
  if [ -z "$box" ]; then
    box_note="no visible window titled エラー発生 in 10 s$(gone_note)"
    return 1
  fi
  shown_at=$(date +%s%N)
  for _ in $(seq 15); do
    has_focus "$box" && return 0
    sleep 0.2
  done
  box_note="box up without the keyboard: focus ${focus:-none} (frame ${focus_frame:-}), box $box"
  return 1
}
# Back to the first workspace for the next run, the program ended.
end_away_run() {
  if alive; then term_program; else wait "$wrapper_pid" 2>/dev/null; fi
  game_pid=""
  show_workspace 0
  await_workspace 0 || echo "run $r: workspace $(workspace_now) shown, not 0, after $1" >>"$cell.log"
}

# The player goes to another workspace while the box is up, and the program is sent SIGTERM there.
away_term_run() {  # away_term_run PROGRAM
  local run_dir="$run_dir/away-term" note=""
  start_program "$1"
  if ! first_box_up; then
    verdict away-term fail "first box: $box_note"
    end_away_run away-term
    return
  fi
  show_workspace 1
  sleep 1
  [ "$(workspace_now)" = 1 ] || note=" (workspace $(workspace_now) shown, not 1)"
  if ! alive; then
    verdict away-term fail "ended by itself on the other workspace, exit code $(exit_code)$note"
  else
    term_program
    if [ -z "$ended_in" ]; then
      verdict away-term fail "hung: still running 6 s after SIGTERM, killed$note"
    elif [ "$ended_in" -gt 10 ]; then
      verdict away-term fail "ended $ended_in tenths of a second after SIGTERM, exit code $(exit_code)$note"
    elif [ "$(exit_code)" -ne 0 ]; then
      verdict away-term fail "exit code $(exit_code) after SIGTERM$note"
    else
      verdict away-term pass
    fi
  fi
  end_away_run away-term
}

# The player goes to another workspace while the box is up, stays there, comes back and closes the
# box with Return.
away_back_run() {  # away_back_run PROGRAM
  local run_dir="$run_dir/away-back" now _
  start_program "$1"
  if ! first_box_up; then
    verdict away-back fail "first box: $box_note"
    end_away_run away-back
    return
  fi
  # A second away, looked at every tenth: a box that pulls the player back may do it at once.
  local seen=""
  show_workspace 1
  for _ in $(seq 10); do
    sleep 0.1
    now=$(workspace_now)
    [[ " $seen " == *" $now "* ]] || seen="$seen $now"
  done
  if [ "$now" != 1 ]; then
    verdict away-back fail "workspace ${now:-none} shown a second after the switch to 1 (seen meanwhile:$seen)$(gone_note)"
    end_away_run away-back
    return
  fi
  show_workspace 0
  local back=1 viewable=""
  for _ in $(seq 25); do
    alive || break
    read -r _ _ _ _ viewable < <(geometry "$box")
    [ "$viewable" = 1 ] && has_focus "$box" && { back=0; break; }
    sleep 0.2
  done
  # Return at once, as a player waiting for the box to come back presses it.
  shown_at=$(( $(date +%s%N) - 1000000000 ))
  if [ $back -ne 0 ]; then
    verdict away-back fail "back on workspace $(workspace_now): box viewable ${viewable:-?}, focus ${focus:-none} (frame ${focus_frame:-}), box $box (frame $(top_frame "$box"))$(gone_note)"
  elif ! close_box 1; then
    verdict away-back fail "back, the box still there 3 s after Return$(gone_note)"
  else
    verdict away-back pass
  fi
  end_away_run away-back
}

# ---- The table.
fraction() {  # fraction CHECK
  if [ "${na[$1]}" -eq "$runs" ]; then echo "n/a"; else echo "${passed[$1]}/$((runs - na[$1]))"; fi
}
for desktop in "${desktops[@]}"; do
  desktop_now=$desktop
  desktop_started=$SECONDS
  if ! start_desktop "$desktop"; then
    for p in "${programs[@]}"; do printf '%-9s %-5s the desktop did not start\n' "$desktop" "$p"; done
    end_desktop
    continue
  fi
  for p in "${programs[@]}"; do
    cell="$log_dir/$desktop-$p"
    declare -A passed=() na=() first=()
    for c in "${checks[@]}"; do passed[$c]=0; na[$c]=0; done
    kept=""
    cell_started=$SECONDS
    for r in $(seq "$runs"); do
      run_dir="$work/$desktop-$p-$r"
      mkdir -p "$run_dir"
      result=(); detail=()
      one_run "$p"
      if [ "$workspaces" = none ]; then
        verdict away-term n/a
        verdict away-back n/a
      else
        sleep 0.5
        away_term_run "$p"
        sleep 0.5
        away_back_run "$p"
      fi
      line="run $r:"
      failed=0
      for c in "${checks[@]}"; do
        case "${result[$c]:-fail}" in
          pass) passed[$c]=$((passed[$c] + 1)) ;;
          n/a) na[$c]=$((na[$c] + 1)) ;;
          *) failed=1
             [ -n "${first[$c]:-}" ] || first[$c]="run $r: ${detail[$c]:-not reached}" ;;
        esac
        line="$line $c ${result[$c]:-fail}"
      done
      echo "$line" >>"$cell.log"
      if [ $failed -eq 1 ] && [ -z "$kept" ]; then
        cp -r "$run_dir" "$cell-run$r"
        kept=1
      fi
      rm -rf "$run_dir"
      # The desktop's windows settle between runs.
      sleep 0.5
    done
    {
      echo "first failures:"
      for c in "${checks[@]}"; do [ -n "${first[$c]:-}" ] && echo "  $c: ${first[$c]}"; done
    } >>"$cell.log"
    out=$(printf '%-9s %-5s' "$desktop" "$p")
    for c in "${checks[@]}"; do out="$out $c $(fraction "$c")"; done
    echo "$out  ($((SECONDS - cell_started)) s)"
  done
  end_desktop
  echo "# $desktop: $((SECONDS - desktop_started)) s" >>"$log_dir/times"
done
echo "log: $log_dir"
