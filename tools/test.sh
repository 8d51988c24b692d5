#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as released, and with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

tools/build.sh build
ctest --test-dir build --output-on-failure --parallel "$jobs"

tools/build.sh build-asan -DVIROL_SANITIZE=ON -DVIROL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
