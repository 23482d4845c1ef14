#!/usr/bin/env bash
# Builds everything and runs every test: a Release build, then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then with
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

start=$(date +%s)
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build/release --output-on-failure -j "$jobs"
echo "release build and tests: $(( $(date +%s) - start )) s"

start=$(date +%s)
bash scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVARNOOK_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
echo "sanitizer build and tests: $(( $(date +%s) - start )) s"

start=$(date +%s)
bash scripts/build.sh build/tsan -DCMAKE_BUILD_TYPE=Debug -DVARNOOK_TSAN=ON
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs"
echo "thread sanitizer build and tests: $(( $(date +%s) - start )) s"
