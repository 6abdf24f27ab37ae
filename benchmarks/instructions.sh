#!/bin/bash
# Instruction counts of the real editor under callgrind, for comparing builds
# on a busy machine where wall-clock figures are noise:
#   transfer  a console-to-editor transfer against the stand-in (from the
#             first request to the meter batches asked for at its end), then
#             IDLE_SECONDS connected with the meter batches coming in, from
#             CONNECTED_SETTLE_SECONDS after the transfer
#   idle      IDLE_SECONDS of the offline editor once it has settled
#   startup   the offline editor from its start to the end of its first
#             paint of a window (the main window's)
#   map       the offline editor from its start to its main window mapped
#             (brought to the front and synchronised with the display)
# Run inside a private network namespace with a display:
#   unshare -n bash -c 'ip link set lo up; xvfb-run -a -s "-screen 0 1920x1200x24" \
#       benchmarks/instructions.sh build transfer /tmp/counts'
# Each stretch leaves a callgrind dump in OUT (read it with callgrind_annotate);
# the totals are printed. STANDIN_ARGS adds options to the stand-in (e.g.
# "--moving-meters"); WINDOW_KEYS (e.g. "shift+F4 shift+F6 F12") are typed
# into the main window once the transfer ended, to count with those windows
# open.
set -u
build=${1:?build folder}
mode=${2:?transfer, idle, startup or map}
out=${3:?output folder}
idleSeconds=${IDLE_SECONDS:-10}
settleSeconds=${SETTLE_SECONDS:-60}

mkdir -p "$out"
rm -f "$out"/cg.* "$out"/*.log
# shellcheck source=editor_session.sh
. "$(dirname "$0")/editor_session.sh"

# Waits (at most $2 seconds) until the stand-in's log has a line matching $1.
waitForLog() {
    local i
    for ((i = 0; i < $2 * 10; ++i)); do
        grep -q -- "$1" "$out/standin.log" && return 0
        kill -0 "$editor" 2>/dev/null || { echo "the editor ended" >&2; return 1; }
        sleep 0.1
    done
    echo "timed out waiting for $1" >&2
    return 1
}

# The transfer's end: the meter batches asked for after "/showdump".
waitForEnd() {
    local i
    for ((i = 0; i < 600; ++i)); do
        awk '/ \/showdump /{s=1} s && / \/batchsubscribe /{f=1} END{exit !f}' "$out/standin.log" && return 0
        sleep 0.1
    done
    echo "timed out waiting for the meter batches" >&2
    return 1
}

# Zeroes the counters, lets $1 happen, dumps the counts as stretch $2.
stretch() {
    callgrind_control -z "$editor" >/dev/null
    eval "$1"
    callgrind_control -d "$2" "$editor" >/dev/null
}

# The count of the $1-th dump, named $2.
total() {
    local f
    f=$(ls "$out"/cg.out.*."$1" 2>/dev/null | head -1)
    [ -n "$f" ] && echo "$2: $(grep -m1 '^summary:' "$f" | awk '{print $2}') instructions ($f)"
}

# Waits (at most 120 seconds) for callgrind's first dump.
waitForFirstDump() {
    local i
    for ((i = 0; i < 1200; ++i)); do
        ls "$out"/cg.out.*.1 >/dev/null 2>&1 && return 0
        sleep 0.1
    done
}

run() {
    valgrind --tool=callgrind ${CALLGRIND_ARGS:-} --callgrind-out-file="$out/cg.out.%p" "$build/R60-Edit" "$@" \
        >"$out/editor.log" 2>&1 &
    editor=$!
}

case $mode in
transfer)
    # shellcheck disable=SC2086
    "$build/tests/standin/r60-standin" --seconds 1200 ${STANDIN_ARGS:-} >"$out/standin.log" 2>&1 &
    standin=$!
    sleep 0.5
    run -i 127.0.0.1 -x
    waitForLog ' /node ' 600 || exit 1
    stretch "waitForLog ' /showdump ' 1200 && waitForEnd" transfer
    openWindows
    # Records of the transfer still waiting are handled before the count.
    sleep "${CONNECTED_SETTLE_SECONDS:-30}"
    stretch "sleep $idleSeconds" connected
    total 1 transfer
    total 2 connected
    ;;
startup)
    # Callgrind dumps after each paint; the first dump counts from the start.
    CALLGRIND_ARGS="--dump-after=juce::ComponentPeer::handlePaint*" run
    waitForFirstDump
    total 1 startup
    ;;
map)
    CALLGRIND_ARGS="--dump-after=juce::XWindowSystem::toFront*" run
    waitForFirstDump
    total 1 map
    ;;
idle)
    run
    sleep "$settleSeconds"
    stretch "sleep $idleSeconds" idle
    total 1 idle
    ;;
*)
    echo "mode: transfer, idle, startup or map" >&2
    exit 1
    ;;
esac
