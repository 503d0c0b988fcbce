#!/usr/bin/env bash
# Runs a command (the tests) with the audio servers they play to, and stops the servers again:
#   a JACK server with its dummy driver (MIDI between the player and a recording client), and
#   a PulseAudio server with a null sink (audio recorded from the sink's monitor with parec).
# Both run as ordinary processes with their own names and folders, so several runs on one
# machine do not meet. Usage: scripts/test-servers.sh COMMAND [ARGS...]
set -euo pipefail

run_dir=$(mktemp -d /tmp/kantiro-servers.XXXXXX)
chmod 700 "$run_dir"
jack_name="kantiro-test-$$"
pids=()

stop_servers() {
  local pid
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$run_dir"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

fail() {
  echo "test-servers: $1" >&2
  tail -n 20 "$2" >&2 || true
  exit 1
}

# A JACK server that was killed leaves its entry in JACK's shared registry, and JACK allows only
# a few at once ("Too many servers already active"). With no JACK server running at all, the
# leftovers of earlier runs are cleared.
if ! pgrep -x jackd >/dev/null && ! pgrep -x jackdbus >/dev/null; then
  rm -f /dev/shm/jack-shm-registry /dev/shm/jack-[0-9]*-[0-9]* /dev/shm/jack_sem.* 2>/dev/null || true
  rm -rf /dev/shm/jack_db-"$(id -u)" 2>/dev/null || true
fi

# JACK: ready when jack_wait sees it.
jackd --no-realtime -n "$jack_name" -d dummy -r 48000 -p 256 >"$run_dir/jackd.log" 2>&1 &
pids+=($!)
export JACK_DEFAULT_SERVER="$jack_name"
timeout 20 jack_wait -w -s "$jack_name" >/dev/null 2>&1 || fail "der JACK-Server startet nicht" "$run_dir/jackd.log"

# PulseAudio: its runtime, state and cookie under run_dir; root needs no --system for a
# private server like this one. Ready when pactl gets an answer.
mkdir -m 700 "$run_dir/pulse"
export XDG_RUNTIME_DIR="$run_dir/pulse"
export PULSE_RUNTIME_PATH="$run_dir/pulse"
export PULSE_STATE_PATH="$run_dir/pulse"
export PULSE_SERVER="unix:$run_dir/pulse/native"
HOME="$run_dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=kantiro_null rate=48000" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$run_dir/pulse/native" \
  >"$run_dir/pulseaudio.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "der PulseAudio-Server startet nicht" "$run_dir/pulseaudio.log"
pactl set-default-sink kantiro_null

export KANTIRO_TEST_SERVERS=1
"$@"
