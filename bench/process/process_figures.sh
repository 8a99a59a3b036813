#!/usr/bin/env bash
# Whole-process figures of the game's executable, each the median of several
# runs (the machine is shared, so expect noise):
#   audio     --audio-out of the longest song: seconds, multiple of real time,
#             peak RSS, and the peak RSS of the same run without --audio-out
#   frames    a whole song with every step's frame written: multiple of real time
#   songs     each song headless, no frames: multiple of real time
#   start     process start to the end of a one-step traced run, and of a
#             one-step run writing its frame
#   window    process start to the first present in the window (needs an X
#             display: run under xvfb-run). One X connection (xprop watching
#             the root window) is held open for the figure: Xvfb as xvfb-run
#             starts it resets itself whenever its last client leaves, and a
#             client that connects just then waits some 40 ms for the reset,
#             which a desktop, whose own clients stay, never does. (A server
#             started with -noreset does not reset; the hold changes nothing.)
#   latency   key to present in the window, bench/game's qs_game_latency (X too)
#
# Usage: bench/process/process_figures.sh [-b BUILD] [-r RUNS] [-c CPUS] [FIGURE...]
#   BUILD  the build folder (default: build); QS_EXE overrides the executable
#   RUNS   runs per figure (default 5; the audio and frames figures take at most 3)
#   CPUS   taskset's CPU list the runs are pinned to (default: not pinned)
# The song lengths are the room-change steps of tests/golden/golden_hashes.txt;
# a song step is 1/30 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=build
runs=5
cpus=
while getopts "b:r:c:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    r) runs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    *) echo "usage: $0 [-b BUILD] [-r RUNS] [-c CPUS] [audio|frames|songs|start|window|latency]..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
figures=("$@")
[[ ${#figures[@]} -gt 0 ]] || figures=(audio frames songs start)
[[ $build = /* ]] || build=$root/$build
exe=${QS_EXE:-$build/game/quibblestomp}
probe=$build/bench/process/libqs_present_probe.so
[[ -x $exe ]] || { echo "no executable $exe" >&2; exit 2; }
pin=()
[[ -z $cpus ]] || pin=(taskset -c "$cpus")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

declare -A song_steps
songs=()
while read -r room steps _; do
  [[ $room == rm_song_* ]] || continue
  songs+=("$room")
  song_steps[$room]=$steps
done < "$root/tests/golden/golden_hashes.txt"
longest=${songs[0]}
shortest=${songs[0]}
for s in "${songs[@]}"; do
  (( song_steps[$s] > song_steps[$longest] )) && longest=$s
  (( song_steps[$s] < song_steps[$shortest] )) && shortest=$s
done

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
now() { echo "$EPOCHREALTIME"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.6f", b-a}'; }

# Runs the headless game with the given arguments; prints "seconds peak-kB".
timed_run() {
  local t0 t1
  t0=$(now)
  "${pin[@]}" /usr/bin/time -f %M -o "$scratch/rss" "$exe" --headless --seed 1 "$@" \
    >/dev/null 2>"$scratch/err" || { cat "$scratch/err" >&2; exit 1; }
  t1=$(now)
  echo "$(elapsed "$t0" "$t1") $(tail -1 "$scratch/rss")"
}

song_args() { echo --start-room "$1" --global autoplayon=1 --steps "${song_steps[$1]}"; }
real_time() { awk -v s="$1" -v t="$2" 'BEGIN {printf "%.1f", s / 30 / t}'; }

figure_audio() {
  local n=$(( runs < 3 ? runs : 3 )) times=() rss=() plain=() line i
  for ((i = 0; i < n; ++i)); do
    read -r t m < <(timed_run $(song_args "$longest") --audio-out "$scratch/song.wav")
    times+=("$t"); rss+=("$m")
    read -r _ m < <(timed_run $(song_args "$longest"))
    plain+=("$m")
  done
  local tm rm pm
  tm=$(printf '%s\n' "${times[@]}" | median)
  rm=$(printf '%s\n' "${rss[@]}" | median)
  pm=$(printf '%s\n' "${plain[@]}" | median)
  printf 'audio    %s, %d steps, --audio-out: %.2f s, %sx real time, peak RSS %.1f MB; without --audio-out %.1f MB (%+.1f MB)\n' \
    "$longest" "${song_steps[$longest]}" "$tm" "$(real_time "${song_steps[$longest]}" "$tm")" \
    "$(awk -v k="$rm" 'BEGIN {print k/1024}')" "$(awk -v k="$pm" 'BEGIN {print k/1024}')" \
    "$(awk -v a="$rm" -v b="$pm" 'BEGIN {print (a-b)/1024}')"
}

figure_frames() {
  local n=$(( runs < 3 ? runs : 3 )) times=() i steps=${song_steps[$shortest]}
  for ((i = 0; i < n; ++i)); do
    rm -rf "$scratch/frames"; mkdir -p "$scratch/frames"
    read -r t _ < <(timed_run $(song_args "$shortest") --frames "$scratch/frames" --frame-at "$(seq -s, 1 "$steps")")
    times+=("$t")
  done
  rm -rf "$scratch/frames"
  local tm
  tm=$(printf '%s\n' "${times[@]}" | median)
  printf 'frames   %s, %d steps, every frame written: %.2f s, %sx real time, %.2f ms a frame\n' \
    "$shortest" "$steps" "$tm" "$(real_time "$steps" "$tm")" "$(awk -v t="$tm" -v s="$steps" 'BEGIN {print t*1000/s}')"
}

figure_songs() {
  local s i times
  for s in "${songs[@]}"; do
    times=()
    for ((i = 0; i < runs; ++i)); do
      read -r t _ < <(timed_run $(song_args "$s"))
      times+=("$t")
    done
    local tm
    tm=$(printf '%s\n' "${times[@]}" | median)
    printf 'songs    %-32s %5d steps: %.3f s, %sx real time\n' "$s" "${song_steps[$s]}" "$tm" \
      "$(real_time "${song_steps[$s]}" "$tm")"
  done
}

figure_start() {
  local i traced=() framed=()
  for ((i = 0; i < runs * 2; ++i)); do
    read -r t _ < <(timed_run --steps 1 --trace "$scratch/trace.jsonl")
    traced+=("$t")
    read -r t _ < <(timed_run --steps 1 --frames "$scratch" --frame-at 1)
    framed+=("$t")
  done
  printf 'start    whole process of one traced step: %.1f ms; of one step writing its frame: %.1f ms\n' \
    "$(printf '%s\n' "${traced[@]}" | median | awk '{print $1*1000}')" \
    "$(printf '%s\n' "${framed[@]}" | median | awk '{print $1*1000}')"
}

figure_window() {
  [[ -n ${DISPLAY:-} ]] || { echo "window   needs an X display (run under xvfb-run)" >&2; return; }
  [[ -f $probe ]] || { echo "window   no probe $probe (build with QS_BENCH=ON)" >&2; return; }
  local i times=() t0 t rc hold
  # Held until the figure is done (see the header); connected once it answers.
  xprop -root -spy QS_HOLD >"$scratch/hold" 2>&1 &
  hold=$!
  until [[ -s $scratch/hold ]]; do
    kill -0 "$hold" 2>/dev/null || { echo "window   cannot connect to the X display $DISPLAY" >&2; return; }
    sleep 0.01
  done
  for ((i = 0; i < runs * 2; ++i)); do
    t0=$(now)
    QS_PROBE_T0_NS=$(awk -v t="$t0" 'BEGIN {printf "%.0f", t*1e9}') LD_PRELOAD=$probe \
      "${pin[@]}" "$exe" 2>"$scratch/err" >/dev/null && rc=0 || rc=$?
    # Anywhere in a line: ALSA writes its messages in pieces, and the probe's
    # line may land inside one.
    t=$(sed -n 's/.*first present \([0-9.]*\) ms.*/\1/p' "$scratch/err")
    if [[ -n $t ]]; then
      times+=("$t")
    else
      echo "window   a run showed no frame (exit code $rc):" >&2
      sed 's/^/         /' "$scratch/err" >&2
    fi
  done
  [[ ${#times[@]} -gt 0 ]] || return
  kill "$hold"
  wait "$hold" 2>/dev/null || true
  # The fastest run shows what a quiet machine gives.
  printf 'window   process start to the first present in the window: %.1f ms (fastest %.1f ms)\n' \
    "$(printf '%s\n' "${times[@]}" | median)" "$(printf '%s\n' "${times[@]}" | sort -g | head -1)"
}

figure_latency() {
  [[ -n ${DISPLAY:-} ]] || { echo "latency  needs an X display (run under xvfb-run)" >&2; return; }
  local bench=$build/bench/game/qs_game_latency
  [[ -x $bench ]] || { echo "latency  no $bench (build with QS_BENCH=ON)" >&2; return; }
  echo "latency  key to present, real game in its window:"
  "${pin[@]}" "$bench" "${QS_LATENCY_SECONDS:-30}" | sed 's/^/         /'
}

for f in "${figures[@]}"; do
  case $f in
    audio|frames|songs|start|window|latency) "figure_$f" ;;
    *) echo "unknown figure $f" >&2; exit 2 ;;
  esac
done
