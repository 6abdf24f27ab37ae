#!/bin/bash
# Builds the fuzz targets with clang (build-fuzz/) and runs each for a bounded
# number of inputs, starting from the inputs kept under tests/fuzz/inputs/,
# inside a private network namespace with only loopback. A target that
# fails, or takes over a minute on one input, leaves its input in
# build-fuzz/artifacts/; keep it under
# tests/fuzz/inputs/<target>/ so that the ordinary tests replay it.
#   tools/run-fuzz.sh [runs]      (default 50000; the state-file target a fifth)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-50000}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DR60_FUZZ=ON > /dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts
status=0
for target in connected searching textlines statefile keyfile; do
    n="$runs"
    [ "$target" = statefile ] && n=$((runs / 5))
    corpus="build-fuzz/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp tests/fuzz/inputs/"$target"/* "$corpus"/
    echo "fuzz_$target: $n inputs"
    unshare -n bash -c "
        ip link set lo up
        build-fuzz/tests/fuzz/fuzz_$target -runs=$n -max_total_time=120 -timeout=60 -max_len=4096 -seed=1 \
            -artifact_prefix=build-fuzz/artifacts/$target- $corpus 2>&1 | tail -n 3
        exit \${PIPESTATUS[0]}
    " || status=1
done
exit $status
