#!/bin/bash
# Installs what is missing, builds, and runs the whole test suite. Every test
# runs inside a private network namespace that has only loopback, and under a
# virtual display for the GUI tests. Then the fuzz targets run for a bounded
# number of inputs each (tools/run-fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
jobs="$(nproc)"
status=0
unshare -n bash -c "
    ip link set lo up
    xvfb-run -a -s '-screen 0 1920x1200x24' \
        ctest --test-dir build --output-on-failure --timeout 600 -j $jobs
" || status=1
tools/run-fuzz.sh || status=1
exit $status
