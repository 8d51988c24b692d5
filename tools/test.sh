#!/usr/bin/env bash
# Installs what is missing, checks the style (clang-format, clang-tidy), then builds with
# warnings as errors and runs every test twice: as released, and with
# AddressSanitizer and UndefinedBehaviorSanitizer; between the two, a minute of each fuzz target;
# then the long GUI session under LeakSanitizer; last, what a user installs.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
# VIROL_JOBS bounds the parallel compilers and tests on a shared machine.
export VIROL_JOBS=${VIROL_JOBS:-$(nproc)}
jobs=$VIROL_JOBS

tools/verifie_style.sh

tools/build.sh build -DVIROL_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs"

# Each fuzz target for a minute, from a copy of its seed corpus (new inputs stay out of the
# tree); a finding fails the run and leaves the input in build-fuzz/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVIROL_FUZZ=ON -DVIROL_BENCH=OFF -DVIROL_WERROR=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_modele fuzz_declaration fuzz_enregistrement
for cible in modele declaration enregistrement; do
  corpus=$(mktemp -d)
  cp tests/fuzz/corpus/"$cible"/* "$corpus"/
  build-fuzz/tests/fuzz/fuzz_"$cible" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/"$cible".dict -artifact_prefix=build-fuzz/ -print_final_stats=1 \
    "$corpus" tests/fuzz/regressions/"$cible"
  rm -rf "$corpus"
done

tools/build.sh build-asan -DVIROL_SANITIZE=ON -DVIROL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DVIROL_WERROR=ON
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"


# The long GUI session again with LeakSanitizer on; only system libraries' own leaks are
# suppressed, so a leak of ours fails the run.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD"/tests/gui/leaks/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan -R '^test_leaks$' --output-on-failure

# The release build installed, validated, packaged and installed again from its package.
tools/installation.sh build
