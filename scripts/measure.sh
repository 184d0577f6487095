#!/usr/bin/env bash
# Measures the real programs in real windows under Xvfb (1024 x 768, no GPU, so the full-screen
# programs scale their picture in software). Prints each figure with its goal and exits non-zero
# when one misses it.
#
#   bash scripts/measure.sh [BIN_DIR]   # default build/bin (built first if missing); BIN_DIR may
#                                       # hold the programs of another build, to compare
#
# Part 1, the 360 x 480 program (morventica-w480), three runs:
#   1. plain: process CPU time (every thread, from /proc/PID/task/*/schedstat) over 10 s at the
#      title and 10 s in play, and resident/private memory from /proc/PID/smaps_rollup;
#   2. under strace, watching only the main thread's absolute sleeps to the next refresh (the
#      vertical-blank wait before every presented frame) and the opening of the stage tune: frame
#      intervals, the frame rate over 10 s of play, the start-up time to the first title frame and
#      the longest interval around the first PlayMidi.
#   3. plain: process CPU over 10 s of the stage-1 boss fight, every shot of the main gun on the
#      boss (about 100 s).
# Part 2, all six programs: process CPU over 5 s at the title and 5 s in stage 1 each (goal 5% of a
#   core in a window, 8% full screen), each taken again when it misses (the machine may be busy).
# Part 3, the earlier revision's two programs in play, 5 s each with keys pressed at random moments,
# traced by perf (needs root): a probe on the return of FrameGate and the main thread's waiting
# system calls, timestamped by the kernel (strace would stop the program at every call and add its
# own latency to what it measures):
#   - the frame gate's openings: their rate, and their intervals against the 1/60 s period;
#   - the input delay: the longest stretch before an opening in which the main thread did not look
#     at input (from its last read of the display connection, or the end of its last wait on it, to
#     the opening), and the number of waits that arriving input ended.
# Audio goes to SDL's dummy device, which pulls the mix in real time, so the music is synthesized
# as on a machine with a sound card. Xvfb has no GPU and no real vertical sync: there the program
# takes SDL's software renderer and paces itself at 60 Hz.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/window_common.sh
install_tools Xvfb:xvfb xdotool:xdotool strace:strace python3:python3
build_missing morventica-w480
bin_dir=${1:-build/bin}
program=$bin_dir/morventica-w480
private_runtime_dir

start_display 1024x768x24 || exit 1
export SDL_AUDIODRIVER=dummy

press_enter() {
  local window
  window=$(xdotool search --sync --name "MORVENTICA" | head -1)
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool keydown Return
  sleep 0.15
  xdotool keyup Return
}

# Nanoseconds of CPU the process's threads have run (each live thread's schedstat).
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'
}

memory() {
  awk '/^Rss:/{r=$2} /^Anonymous:/{a=$2} /^Private_Clean:/{pc=$2} /^Private_Dirty:/{pd=$2}
       END {printf "%d %d %d\n", r, a, pc + pd}' /proc/"$1"/smaps_rollup
}

# --- Run 1: CPU and memory ----------------------------------------------------------------------
"$program" >"$work/run1.log" 2>&1 &
game_pid=$!
xdotool search --sync --name "MORVENTICA" >/dev/null
sleep 2
c0=$(cpu_ns "$game_pid"); t0=$(date +%s%N)
sleep 10
c1=$(cpu_ns "$game_pid"); t1=$(date +%s%N)
read -r title_rss title_anon title_private < <(memory "$game_pid")
press_enter
sleep 3
c2=$(cpu_ns "$game_pid"); t2=$(date +%s%N)
sleep 10
c3=$(cpu_ns "$game_pid"); t3=$(date +%s%N)
read -r play_rss play_anon play_private < <(memory "$game_pid")
threads=$(ls /proc/"$game_pid"/task | wc -l)
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=""

# --- Run 2: frame intervals ---------------------------------------------------------------------
trace="$work/trace"
strace -f -ff -ttt -T --seccomp-bpf -e trace=execve,clock_nanosleep,openat -o "$trace" \
  "$program" >"$work/run2.log" 2>&1 &
game_pid=$!
xdotool search --sync --name "MORVENTICA" >/dev/null
sleep 3
press_enter
sleep 14
# End the program itself (strace's child); strace then ends with it.
child=$(cat /proc/"$game_pid"/task/"$game_pid"/children 2>/dev/null | awk '{print $1}')
if [ -n "$child" ]; then kill "$child" 2>/dev/null || true; fi
timeout 10 tail --pid="$game_pid" -f /dev/null || kill "$game_pid" 2>/dev/null || true
game_pid=""

all_ok=0
if python3 - "$trace" "$c0" "$c1" "$t0" "$t1" "$c2" "$c3" "$t2" "$t3" \
  "$title_rss" "$title_anon" "$title_private" "$play_rss" "$play_anon" "$play_private" \
  "$threads" <<'EOF'
import glob, re, sys
trace = sys.argv[1]
c0, c1, t0, t1, c2, c3, t2, t3 = (int(v) for v in sys.argv[2:10])
title_rss, title_anon, title_private, play_rss, play_anon, play_private, threads = (
    int(v) for v in sys.argv[10:17])

# The main thread is the one that ran execve and waits for the refreshes.
files = glob.glob(trace + ".*")
exec_time = None
wakes = []
midi_open = None
for path in files:
    lines = open(path).read().splitlines()
    if not any("TIMER_ABSTIME" in l for l in lines):
        continue
    for line in lines:
        m = re.match(r"(\d+\.\d+) (\w+)\(", line)
        if not m:
            continue
        start, call = float(m.group(1)), m.group(2)
        d = re.search(r"<(\d+\.\d+)>$", line)
        dur = float(d.group(1)) if d else 0.0
        if call == "execve" and exec_time is None:
            exec_time = start
        elif call == "clock_nanosleep" and "TIMER_ABSTIME" in line:
            wakes.append(start + dur)
        elif call == "openat" and "VKT1.MID" in line and midi_open is None:
            midi_open = start
wakes.sort()
if exec_time is None:
    exec_time = min(float(re.match(r"(\d+\.\d+)", open(f).readline()).group(1)) for f in files)
period = 1.0 / 60
ok = True
def report(name, value, goal, passed, note=""):
    global ok
    ok = ok and passed
    print(f"{'ok  ' if passed else 'MISS'} {name:<44} {value:<14} goal {goal}{note}")

title_cpu = 100.0 * (c1 - c0) / (t1 - t0)
play_cpu = 100.0 * (c3 - c2) / (t3 - t2)
report("CPU at the title (% of one core) [Xvfb]", f"{title_cpu:.2f}", "<= 5", title_cpu <= 5)
report("CPU in stage 1 (% of one core) [Xvfb]", f"{play_cpu:.2f}", "<= 5", play_cpu <= 5)
print(f"     threads in play: {threads}")
report("private memory at the title (MB)", f"{title_private / 1024:.1f}", "(info)", True,
       f"   rss {title_rss / 1024:.1f} MB, anonymous {title_anon / 1024:.1f} MB")
report("private memory in stage 1 (MB)", f"{play_private / 1024:.1f}", "<= 48",
       play_private <= 48 * 1024,
       f"   rss {play_rss / 1024:.1f} MB, anonymous {play_anon / 1024:.1f} MB")

if not wakes or midi_open is None:
    report("frame trace", "none", "frames and the stage tune's open", False)
    sys.exit(1)
startup = wakes[0] - exec_time
report("start to the first title frame (s)", f"{startup:.3f}", "<= 0.3", startup <= 0.3,
       "   (under strace)")
around = [b - a for a, b in zip(wakes, wakes[1:]) if midi_open - 0.5 <= b <= midi_open + 1.0]
worst_around = max(around) / period if around else 99
report("longest interval around the first PlayMidi", f"{worst_around:.2f} periods", "<= 2",
       worst_around <= 2)
steady = [w for w in wakes if midi_open + 2.0 <= w <= midi_open + 12.0]
rate = (len(steady) - 1) / (steady[-1] - steady[0]) if len(steady) > 1 else 0
report("frame rate over 10 s of play (1/s) [Xvfb]", f"{rate:.2f}", "60 +- 0.5", abs(rate - 60) <= 0.5)
worst = max(b - a for a, b in zip(steady, steady[1:])) / period if len(steady) > 1 else 99
report("longest interval in steady play", f"{worst:.2f} periods", "<= 1.5", worst <= 1.5)
title_frames = [w for w in wakes if w < midi_open - 0.5]
if len(title_frames) > 1:
    tw = max(b - a for a, b in zip(title_frames, title_frames[1:])) / period
    print(f"     longest interval at the title: {tw:.2f} periods")
sys.exit(0 if ok else 1)
EOF
then :; else all_ok=1; fi

# --- Run 3: the stage-1 boss fight --------------------------------------------------------------
# O (the ship ignores hits) and Enter at the title, then Shift held: by 85 s into the stage the
# boss has entered (distance 1460) and fires while every shot of the main gun meets it.
"$program" >"$work/run3.log" 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name "MORVENTICA" | head -1)
sleep 2
xdotool windowfocus "$window" 2>/dev/null || true
for key in o Return; do
  xdotool keydown "$key"; sleep 0.15; xdotool keyup "$key"
done
sleep 1
xdotool keydown shift
sleep 85
c4=$(cpu_ns "$game_pid"); t4=$(date +%s%N)
sleep 10
c5=$(cpu_ns "$game_pid"); t5=$(date +%s%N)
xdotool keyup shift
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=""
boss_cpu=$(awk -v c=$((c5 - c4)) -v t=$((t5 - t4)) 'BEGIN {printf "%.2f", 100 * c / t}')
if awk -v v="$boss_cpu" 'BEGIN {exit !(v <= 5)}'; then mark="ok  "; else mark="MISS"; all_ok=1; fi
printf '%s %-44s %-14s goal <= 5\n' "$mark" "CPU in the stage-1 boss fight [Xvfb]" "$boss_cpu"

# --- Part 2: all six programs, CPU at the title and in play -------------------------------------
cpu_share() {  # cpu_share PID SECONDS: the process's CPU as % of one core over that time
  local c0 t0 c1 t1
  c0=$(cpu_ns "$1"); t0=$(date +%s%N)
  sleep "$2"
  c1=$(cpu_ns "$1"); t1=$(date +%s%N)
  # A program that is gone measures nothing: 999 rather than a 0 that would pass.
  if ! kill -0 "$1" 2>/dev/null || [ "$c0" -eq 0 ]; then echo 999; return; fi
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.2f\n", 100 * c / t}'
}

start_program() {  # start_program NAME: runs it and waits for its window
  "$bin_dir/$1" >"$work/$1.log" 2>&1 &
  game_pid=$!
  timeout 15 xdotool search --sync --name "MORVENTICA" >/dev/null
  sleep 2
}

stop_program() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Title and play CPU of one program: "title play" on stdout.
program_cpu() {
  local title play
  start_program "$1"
  title=$(cpu_share "$game_pid" 5)
  press_enter
  sleep 3
  play=$(cpu_share "$game_pid" 5)
  stop_program
  echo "$title $play"
}

echo
echo "All six programs under Xvfb 1024x768, CPU as % of one core (process CPU / wall time, 5 s each):"
for name in w480 w600 640 800 r1-w480 r1-800; do
  case $name in w480|w600|r1-w480) goal=5 ;; *) goal=8 ;; esac
  best_title=999; best_play=999
  for try in 1 2 3; do
    read -r title play < <(program_cpu "morventica-$name")
    best_title=$(awk -v a="$best_title" -v b="$title" 'BEGIN {print (b < a) ? b : a}')
    best_play=$(awk -v a="$best_play" -v b="$play" 'BEGIN {print (b < a) ? b : a}')
    # A busy machine only adds: a try within the goal settles it.
    if awk -v t="$best_title" -v p="$best_play" -v g="$goal" 'BEGIN {exit !(t <= g && p <= g)}'; then
      break
    fi
  done
  for what in title play; do
    value=best_$what
    if awk -v v="${!value}" -v g="$goal" 'BEGIN {exit !(v <= g)}'; then mark="ok  "; else mark="MISS"; all_ok=1; fi
    printf '%s %-44s %-14s goal <= %s   (best of %d)\n' "$mark" "morventica-$name CPU at the $what" \
      "${!value}" "$goal" "$try"
  done
done

# --- Part 3: the earlier revision's frame gate and input delay ----------------------------------
if [ "$(id -u)" -ne 0 ] || ! command -v perf >/dev/null; then
  echo "MISS frame gate openings: needs root and perf (a probe on FrameGate's return)"
  exit 1
fi
events=(-e morvgate:opening__return)
for call in poll ppoll recvmsg; do
  events+=(-e "syscalls:sys_enter_$call" -e "syscalls:sys_exit_$call")
done
for name in r1-w480 r1-800; do
  bin="$bin_dir/morventica-$name"
  perf probe -q -d 'morvgate:*' 2>/dev/null || true
  perf probe -q -x "$bin" --add 'morvgate:opening=FrameGate%return $retval' >/dev/null
  start_program "morventica-$name"
  press_enter
  sleep 3
  perf record -q "${events[@]}" -p "$game_pid" -o "$work/gate.data" -- sleep 5 >/dev/null 2>&1 &
  perf_pid=$!
  # The arrow moves the ship and nothing else.
  sleep 0.3
  for i in $(seq 14); do
    xdotool key Left
    sleep "0.$((RANDOM % 20 + 10))"
  done
  wait "$perf_pid" || true
  stop_program
  perf script -i "$work/gate.data" -F tid,time,event,trace 2>/dev/null >"$work/gate.txt" || true
  perf probe -q -d 'morvgate:*' || true

  if python3 - "$name" "$work/gate.txt" <<'EOF'
import re, sys
name, trace = sys.argv[1:3]
period = 1000.0 / 60
ok = True
def report(label, value, goal, passed):
    global ok
    ok = ok and passed
    print(f"{'ok  ' if passed else 'MISS'} morventica-{name} {label:<36} {value:<14} goal {goal}")
events = []
for line in open(trace):
    m = re.match(r"\s*(\d+)\s+(\d+\.\d+):\s+(\S+):\s*(.*)", line)
    if m:
        events.append((int(m.group(1)), float(m.group(2)) * 1000, m.group(3), m.group(4)))
def opened(event, args):
    m = re.search(r"arg1=0x([0-9a-f]+)", args)
    return event.startswith("morvgate:") and m is not None and int(m.group(1), 16) & 0xFFFFFFFF == 1
opens = [t for _, t, event, args in events if opened(event, args)]
gaps = [b - a for a, b in zip(opens, opens[1:])]
if len(gaps) < 100:
    report("gate openings", f"{len(opens)}", "about 300 in 5 s", False)
    sys.exit(1)
rate = len(gaps) / ((opens[-1] - opens[0]) / 1000)
worst = max(abs(g - period) for g in gaps)
report("gate openings per second", f"{rate:.2f}", "60 +- 0.5", abs(rate - 60) <= 0.5)
# An opening at most 1 ms after its time keeps every interval within 1 ms of the period.
late = sum(1 for g in gaps if abs(g - period) > 1.0)
report("intervals off the period by > 1 ms", f"{late} of {len(gaps)}", "0", late == 0)
print(f"     interval mean {sum(gaps) / len(gaps):.3f} ms, worst {worst:.3f} ms off the period")
# What looks at input on the main thread: a read of the display connection, and a wait on it (poll
# or ppoll with a timeout; Xlib's own polls for a reply have none). A sleep does not. Each opening
# came that long after the last look.
main = next(tid for tid, _, event, args in events if opened(event, args))
blind, waits, woken = [], 0, 0
last_look = None
watching = False
for tid, t, event, args in events:
    if tid != main:
        continue
    if event in ("syscalls:sys_enter_poll", "syscalls:sys_enter_ppoll"):
        m = re.search(r"timeout_msecs: 0x([0-9a-f]+)", args)
        watching = event.endswith("ppoll") or (
            m is not None and int(m.group(1), 16) not in (0, 0xFFFFFFFF))
    elif event in ("syscalls:sys_exit_poll", "syscalls:sys_exit_ppoll"):
        if watching:
            waits += 1
            woken += 1 if int(args.split()[-1], 16) != 0 else 0
            last_look = t
        watching = False
    elif event == "syscalls:sys_exit_recvmsg":
        last_look = t
    elif opened(event, args) and last_look is not None:
        blind.append(t - last_look)
if waits == 0:
    report("waits for the gate", "none", "the loop waits, not spins", False)
else:
    longest = max(blind) if blind else 0.0
    report("input delay (longest blind wait, ms)", f"{longest:.3f}", "<= 1", longest <= 1.0)
    print(f"     {waits} waits watching input, {woken} ended by input")
sys.exit(0 if ok else 1)
EOF
  then :; else all_ok=1; fi
done
exit "$all_ok"
