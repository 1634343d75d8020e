#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with warnings as errors and runs every test (the
# Debian package among them: made, checked with lintian, unpacked and the game started
# from it);
# then builds again with the address and undefined-behaviour sanitizers and runs
# every test there; then builds the audio tests with the thread sanitizer and runs
# them; then runs each fuzz target briefly. Exits non-zero if any
# step fails, after running them all.
# Usage: scripts/test.sh [fuzz seconds per target, default 10]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzzSeconds=${1:-10}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
failed=()
logs=$(mktemp -d)

step() {  # name command...
  local name=$1
  shift
  echo "=== $name"
  "$@" && return 0
  failed+=("$name")
  return 1
}

if step "build" "$root/scripts/setup.sh" "$root/build" -DRUFTASLOT_WERROR=ON; then
  step "tests" bash -c "set -o pipefail; ctest --test-dir '$root/build' --output-on-failure -j2 | tee '$logs/tests.log'"
fi

# Every source file as clang-format leaves it.
step "format" bash -c "cd '$root' && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror"
# Every source file names its license (scripts/spdx.sh adds the line).
step "license lines" "$root/scripts/spdx.sh" --check

# The sanitized build runs the game's core and its windows (offscreen) with their tests;
# the program itself, its audio and its generated assets are left out.
sanitize=$root/build-sanitize
# Line tables are all a sanitizer's report needs, and they build faster than full
# debugging information.
sanitizerFlags="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -g1 -DNDEBUG'"
if step "sanitized build" bash -c "cmake -S '$root' -B '$sanitize' -G Ninja -DRUFTASLOT_SANITIZE=ON $sanitizerFlags \
    -DRUFTASLOT_GUI=OFF -DRUFTASLOT_WINDOWS=ON -DRUFTASLOT_BENCH=OFF -DRUFTASLOT_WERROR=ON >/dev/null && cmake --build '$sanitize' -j2"; then
  step "sanitized tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    bash -c "set -o pipefail; ctest --test-dir '$sanitize' --output-on-failure -j2 | tee '$logs/sanitized.log'"
fi

# The audio's threads (output, file loading, synthesiser warm-up) share the mixer and
# the caches: the thread sanitizer runs the audio tests, with the Qt audio code built in.
tsan=$root/build-tsan
if step "thread-sanitized audio build" bash -c "cmake -S '$root' -B '$tsan' -G Ninja -DRUFTASLOT_TSAN=ON $sanitizerFlags \
    -DRUFTASLOT_BENCH=OFF -DRUFTASLOT_WERROR=ON >/dev/null && cmake --build '$tsan' -j2 --target test_sound test_sound_qt test_audio_output"; then
  step "thread-sanitized audio tests" \
    env TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan_suppressions.txt \
    bash -c "set -o pipefail; ctest --test-dir '$tsan' --output-on-failure -j2 -L audio \
      | tee '$logs/tsan.log'"
fi

step "fuzz ${fuzzSeconds}s a target" "$root/scripts/fuzz.sh" "$fuzzSeconds"

# One closing line for both test runs: CTest's own counts added up.
total=0
bad=0
for log in "$logs"/*.log; do
  [ -f "$log" ] || continue
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  [ -n "$line" ] || continue
  bad=$((bad + $(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')))
  total=$((total + $(echo "$line" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')))
done
rm -rf "$logs"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  echo "tests: $((total - bad)) passed, $bad failed"
  exit 1
fi
echo "tests: $((total - bad)) passed, $bad failed"
