#!/usr/bin/env bash
# The recorded scene of bench/recording (the intro, the title, the menu and a minute of play)
# heard as on a desktop: through a real sound server, started here for each run with a runtime
# folder of its own and a null sink, recorded from that sink's monitor, while busy loops load the
# machine. Each run gives the underruns of the game's stream that the server logged, the
# drop-outs heard in the recording (exact silence cutting into sounds), the key-to-sound delay at
# the sink, the drum gaps, clipped samples, the longest wait between two audio callbacks, the
# machine's load average before and after (the machine may be shared: read the figures beside it)
# and its freezes: the moments when even a real-time thread could not run (a virtual machine's
# host taking the processors away), which no buffer shorter than the freeze rides out.
#
#   bash bench/sound_server.sh [--servers pulseaudio,pipewire] [--loops 0,8,16] [--runs 1]
#                              [--before REV]
#
#   --servers  pulseaudio: Debian's PulseAudio; pipewire: PipeWire with WirePlumber and its pulse
#              server (on a private D-Bus session). A server that does not start is reported and
#              left out.
#   --loops    how many busy loops run beside the game (one per number, in turn).
#   --runs     how many times each setting is run.
#   --before   also builds the program as it was at that git revision (with this bench) and runs
#              it right before this tree's at every setting, so the two meet the same load.
#
# The servers' runtime folders are made under ${SOUND_RUNTIME_PREFIX:-/tmp/gorb-sound-}; the
# servers' logs, the recordings' reports and the table go to build/sound-server/.
set -euo pipefail
cd "$(dirname "$0")/.."

servers=pulseaudio,pipewire
loops=0,8,16
runs=1
before=""
while (($#)); do
  case "$1" in
    --servers) servers="$2"; shift 2 ;;
    --loops) loops="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --before) before="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh
# The sound servers this measurement runs (not the build's or the tests').
need=()
for p in pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  echo "Installing for the measurement: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}"
fi

out=build/sound-server
mkdir -p "$out"
build() {  # build <source folder> <build folder>
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORB_TESTS=OFF -DGORB_BENCH=ON \
    -DGORB_SANITIZE=OFF -DGORB_WERROR=OFF >/dev/null
  cmake --build "$2" -j 4 --target sound-scene >/dev/null
}
builds=()
if [[ -n "$before" ]]; then
  # The program at that revision with this bench, so both builds measure alike.
  src="$out/before-src"
  rm -rf "$src"
  mkdir -p "$src"
  git archive "$before" | tar -x -C "$src"
  rm -rf "$src/bench"
  cp -r bench "$src/bench"
  build "$src" "$out/before"
  builds+=(before)
fi
build . "$out/after"
builds+=(after)

server_pids=()
stop_server() {
  local p
  for ((i = ${#server_pids[@]} - 1; i >= 0; i--)); do
    p=${server_pids[i]}
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  server_pids=()
}
loop_pids=()
stop_loops() {
  local p
  for p in "${loop_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${loop_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  loop_pids=()
}
scene=0
trap 'stop_loops; stop_server; ((scene)) && kill -KILL "$scene" 2>/dev/null' EXIT

# Waits until the server's pulse socket answers; false after 15 s.
wait_for_pulse() {
  for _ in $(seq 150); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# start_<server> <runtime folder>: the server with a null sink as its default sink, its log at
# debug level in <runtime folder>/server.log; exports what a client needs to find it.
start_pulseaudio() {
  local rt=$1
  cat > "$rt/server.pa" <<EOF
load-module module-null-sink sink_name=bench_sink
load-module module-native-protocol-unix auth-anonymous=1 socket=$rt/native
set-default-sink bench_sink
EOF
  export PULSE_SERVER=unix:$rt/native
  # As root it needs -n (no default script) and --system=no to run as an ordinary session server.
  pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --use-pid-file=no -F "$rt/server.pa" \
    --log-level=debug --log-time=1 --log-target="file:$rt/server.log" >"$rt/server.out" 2>&1 &
  server_pids+=($!)
  wait_for_pulse
}
start_pipewire() {
  local rt=$1
  # WirePlumber and PipeWire look for a session bus: a private one.
  dbus-daemon --session --nofork --address="unix:path=$rt/bus" >"$rt/dbus.log" 2>&1 &
  server_pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$rt/bus
  for _ in $(seq 50); do [[ -S $rt/bus ]] && break; sleep 0.1; done
  pipewire >"$rt/pipewire.log" 2>&1 &
  server_pids+=($!)
  for _ in $(seq 50); do [[ -S $rt/pipewire-0 ]] && break; sleep 0.1; done
  wireplumber >"$rt/wireplumber.log" 2>&1 &
  server_pids+=($!)
  PIPEWIRE_DEBUG=3 pipewire-pulse >"$rt/server.log" 2>&1 &
  server_pids+=($!)
  export PULSE_SERVER=unix:$rt/pulse/native
  wait_for_pulse || return 1
  pactl load-module module-null-sink sink_name=bench_sink >/dev/null &&
    pactl set-default-sink bench_sink &&
    for _ in $(seq 50); do [[ $(pactl get-default-sink 2>/dev/null) == bench_sink ]] && return 0; sleep 0.1; done
  return 1
}

# The underruns of the game's stream while it played, from the server's log: PulseAudio logs
# each one ("Implicit underrun"); PipeWire's pulse server logs at most one every few seconds
# ("UNDERFLOW"), so its count is a lower bound (shown as ">=N"). Underruns in the last second
# before the stream went (the game closing its device) are left out.
count_underruns() {  # count_underruns <server> <log>
  python3 - "$1" "$2" <<'EOF'
import re, sys
server, log = sys.argv[1], sys.argv[2]
times, end = [], None
for line in open(log, errors="replace"):
    if server == "pulseaudio":
        m = re.match(r"\(\s*([\d.]+)\|", line)
        if not m:
            continue
        t = float(m.group(1))
        if "Implicit underrun of 'Audio Stream'" in line:
            times.append(t)
        elif 'Freeing input' in line and '"Audio Stream"' in line:
            end = t
    else:
        m = re.match(r"\[\w\]\[\s*([\d.]+)\]", line)
        if not m:
            continue
        t = float(m.group(1))
        if "[sound-scene]" in line and "UNDERFLOW" in line:
            times.append(t)
        elif "[sound-scene]" in line and ("DELETE_STREAM" in line or "client free" in line or "disconnect" in line):
            end = t if end is None else min(end, t)
n = sum(1 for t in times if end is None or t < end - 1)
print(n if server == "pulseaudio" or n == 0 else f">={n}")
EOF
}

table="$out/table.md"
{
  echo "| build | server | busy loops | load before / after | underruns (server log) |" \
    "drop-outs heard (after a freeze) | machine freezes >= 20 ms (longest ms) |" \
    "key to sound at the sink, median / max ms | drum gaps median / max ms | clipped | longest callback wait ms |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|"
} >"$table"
IFS=, read -ra server_list <<<"$servers"
IFS=, read -ra loop_list <<<"$loops"
declare -A unavailable=()
for run in $(seq "$runs"); do
  for n in "${loop_list[@]}"; do
    for server in "${server_list[@]}"; do
      for b in "${builds[@]}"; do
        [[ -n ${unavailable[$server]:-} ]] && continue
        name="$b-$server-$n-$run"
        rt=$(mktemp -d "${SOUND_RUNTIME_PREFIX:-/tmp/gorb-sound-}XXXXXX")
        export XDG_RUNTIME_DIR=$rt PULSE_RUNTIME_PATH=$rt/pulse HOME=$rt
        if ! "start_$server" "$rt"; then
          echo "$server did not start here; its logs:" >&2
          tail -n 5 "$rt"/*.log >&2 || true
          unavailable[$server]=1
          stop_server
          cp -r "$rt" "$out/$name-failed"
          rm -rf "$rt"
          continue
        fi
        load0=$(cut -d' ' -f1 /proc/loadavg)
        for _ in $(seq "$n"); do
          bash -c 'while :; do :; done' &
          loop_pids+=($!)
        done
        echo "== $name (load $load0)"
        status=0
        "$out/$b/bench/sound-scene" "$out/$name" --server >"$out/$name.txt" 2>"$out/$name.stderr.txt" &
        scene=$!
        wait "$scene" || status=$?
        scene=0
        load1=$(cut -d' ' -f1 /proc/loadavg)
        stop_loops
        stop_server
        cp "$rt/server.log" "$out/$name.server.log"
        rm -rf "$rt"
        if ((status != 0)); then
          echo "the scene ended with status $status; see $out/$name.stderr.txt" >&2
          tail -n 5 "$out/$name.stderr.txt" >&2
          continue
        fi
        grep -E "^device|^key to sound|^drum gaps|^drop-outs|^freezes|^callbacks" "$out/$name.txt"
        underruns=$(count_underruns "$server" "$out/$name.server.log")
        summary=$(grep '^summary:' "$out/$name.txt")
        get() { sed -E "s/.* $1=([^ ]+).*/\1/" <<<"$summary"; }
        echo "| $b | $server | $n | $load0 / $load1 | $underruns | $(get dropouts) ($(get dropouts_after_freeze)) |" \
          "$(get freezes_20ms) ($(get longest_freeze_ms)) |" \
          "$(get key_to_sound_median_ms) / $(get key_to_sound_max_ms) | $(get drum_gap_median_ms) / $(get drum_gap_max_ms) |" \
          "$(get clipped) | $(get callback_max_ms) |" >>"$table"
      done
    done
  done
done
echo
cat "$table"
