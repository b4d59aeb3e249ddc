#!/usr/bin/env bash
# tools/sanitizer-tests.sh BUILD_DIR [CTEST OPTIONS...]: runs the tests of an AddressSanitizer
# and UBSan build with leak detection on. Leaks in third-party libraries are
# suppressed by tools/lsan-suppressions.txt; any other leak fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
export ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1
# Mesa unloads its driver before the leak check runs, which leaves the
# driver's leaks with no library name to suppress them by; preloaded, it
# stays mapped (hence the relaxed link-order check above).
driver=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
if [ -f "$driver" ]; then
    export LD_PRELOAD=$driver${LD_PRELOAD:+:$LD_PRELOAD}
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
