#!/bin/bash
# Wakes and CPU of the real editor per thread, connected to the stand-in:
# for each thread the CPU share and the context switches per second (each
# one a wake of that thread) over MEASURE_SECONDS, and the whole process's
# system calls per second when perf is there. Wakes cost more than their
# instructions on a virtual machine, and these counts hardly depend on the
# machine's load, unlike the CPU share.
#   unshare -n bash -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1200x24" \
#       benchmarks/wakes.sh build /tmp/wakes'
# STANDIN_ARGS (default "--moving-meters") goes to the stand-in; WINDOW_KEYS
# (e.g. "shift+F4 shift+F6 F12") are typed into the main window once the
# transfer ended, to count with those windows open.
set -u
build=${1:?build folder}
out=${2:?output folder}
measureSeconds=${MEASURE_SECONDS:-10}

mkdir -p "$out"
rm -f "$out"/*.log "$out"/before "$out"/after "$out"/syscalls
# shellcheck source=editor_session.sh
. "$(dirname "$0")/editor_session.sh"

# One line per thread: id|name|CPU ticks|voluntary|involuntary switches.
threads() {
    local t ticks
    for t in /proc/"$editor"/task/*; do
        ticks=$(awk '{print $14 + $15}' "$t/stat")
        echo "$(basename "$t")|$(cat "$t/comm")|$ticks|$(awk '/^voluntary_ctxt/{v=$2} /^nonvoluntary_ctxt/{n=$2} END{print v "|" n}' "$t/status")"
    done | sort
}

# shellcheck disable=SC2086
"$build/tests/standin/r60-standin" --seconds 1200 ${STANDIN_ARGS:---moving-meters} >"$out/standin.log" 2>&1 &
standin=$!
sleep 0.5
"$build/R60-Edit" -i 127.0.0.1 -x >"$out/editor.log" 2>&1 &
editor=$!
# The transfer ended once the editor asked for its five default meter batches.
for ((i = 0; i < 6000; ++i)); do
    [ "$(grep -c ' /batchsubscribe ' "$out/standin.log")" -ge 5 ] && break
    kill -0 "$editor" 2>/dev/null || { echo "the editor ended" >&2; exit 1; }
    sleep 0.1
done
sleep 2
openWindows || exit 1
sleep 3

threads >"$out/before"
if command -v perf >/dev/null; then
    perf stat -x, -e raw_syscalls:sys_enter -p "$editor" -o "$out/syscalls" -- sleep "$measureSeconds" 2>/dev/null ||
        sleep "$measureSeconds"
else
    sleep "$measureSeconds"
fi
threads >"$out/after"
ticksPerSecond=$(getconf CLK_TCK)
join -t'|' "$out/before" "$out/after" | awk -F'|' -v s="$measureSeconds" -v hz="$ticksPerSecond" '
    { cpu = 100 * ($7 - $3) / hz / s; wakes = (($8 - $4) + ($9 - $5)) / s; tc += cpu; tw += wakes
      printf "%-20s CPU %6.2f %%  wakes/s %8.1f\n", $2, cpu, wakes }
    END { printf "%-20s CPU %6.2f %%  wakes/s %8.1f\n", "process", tc, tw }'
[ -s "$out/syscalls" ] && awk -F, -v s="$measureSeconds" '/sys_enter/{printf "system calls/s %.1f\n", $1 / s}' "$out/syscalls"
exit 0
