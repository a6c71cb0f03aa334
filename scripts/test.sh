#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal
# build and in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Then it builds the fuzz targets with clang and runs each over its seeds and
# a fixed number of mutations (scripts/fuzz.sh runs them for longer).
# Window tests (ctest label "window") run under xvfb-run. In the normal build
# the tests of dates, reminders, the scheduler and the frame run a second and
# a third time under libfaketime, at other wall-clock times on the two
# daylight-saving change days and in another zone, so that a test that still
# reads the real clock fails here rather than at some hour by chance.
# Every step runs to the end; the failed ones are listed at the end and make
# the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# Inputs each fuzz target runs in the test run, its seeds included.
fuzz_runs=3000
screen="-screen 0 1280x1024x24"
export TZ=Europe/Moscow

# The suites that involve dates, reminders, the scheduler or the frame, as
# GoogleTest names them (Suite.Case, parameterised Prefix/Suite.Case/N).
clock_suites="TvDateTest|GetTodayTest|CKdTopicTest|TopicXmlTest|CKdBaseTest|CKdBaseArchiveTest|ChannelShiftTest"
clock_suites+="|RepeatSearchTest|CKdBaseMergeTest|CKdBaseShiftTest|CKdBaseMarksTest|CKdBaseXmlTest|DatabaseFileTest"
clock_suites+="|DemoDatabaseTest|WeekListTest|TimeOfDayTextTest|LogFileTest|CKdExpertTest|ScriptExpertTest"
clock_suites+="|BinaryExpertTest|ScriptExpertModuleTest|StandInModulesTest|DownloadFileTest|AlertQueueTest"
clock_suites+="|CKdDocumentTest|PeriodicCheckTest|DocumentControllerTest|ProcessControlTest|CKdAppTest"
clock_suites+="|CKdFrameTest|KadrumShellTest|TrayIconTest|GridTextsTest|ProgrammeGridFillTest|ProgrammeGridWindowTest"
clock_suites+="|RequestMatrixTest|RequestMatrixBuildTest|CKdThreadLoadProgramsTest|RecommendationsTest"
clock_suites+="|DemoListingSiteTest|GridOverviewTest|FirstRunWindowTest"
clock_tests="(^|/)(${clock_suites})\\."

# Local wall-clock times in the zone of the extra runs: just before the
# television day starts on the spring change day, and just before midnight
# on the autumn one.
fake_zone=Europe/Berlin
fake_times=("2026-03-29 04:59:00" "2026-10-25 23:59:00")

# The real-time clock of the command starts at a local time of that zone and
# runs on. The monotonic clock and file times stay real: timeouts and
# modification times are no business of the program's clock.
fake_clock=(env TZ="$fake_zone" NO_FAKE_STAT=1 faketime -m --exclude-monotonic)

failed=()

# Runs one step; a failure is noted and the script goes on.
step() {
  local name=$1
  shift
  echo "==> $name"
  if "$@"; then
    return 0
  fi
  failed+=("$name")
  return 1
}

# Configures and builds; false when either failed.
build() {
  local dir=$1
  shift
  step "$dir: configure" cmake -S . -B "$dir" -G Ninja "$@" && step "$dir: build" cmake --build "$dir" --parallel "$jobs"
}

# Window tests run one at a time under a virtual X server. A second argument
# names more labels to leave out.
all_tests() {
  local dir=$1 skipped=window${2:+|$2}
  step "$dir: tests" ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --label-exclude "$skipped" \
    --no-tests=ignore || true
  step "$dir: window tests" xvfb-run -a -s "$screen" ctest --test-dir "$dir" --output-on-failure --parallel 1 \
    --label-regex window --no-tests=ignore || true
}

# The tests of time again at each of the other times. The sanitizer build
# does not take the preloaded library (its runtime has to come first), so the
# extra runs use the normal build. xvfb-run starts its X server with the real
# clock; only the tests get the other one.
fake_clock_runs() {
  local dir=$1 when
  for when in "${fake_times[@]}"; do
    step "$dir: tests of time at $when $fake_zone" "${fake_clock[@]}" "$when" \
      ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --label-exclude window --no-tests=error \
      -R "$clock_tests" || true
    step "$dir: window tests of time at $when $fake_zone" xvfb-run -a -s "$screen" "${fake_clock[@]}" "$when" \
      ctest --test-dir "$dir" --output-on-failure --parallel 1 --label-regex window --no-tests=error \
      -R "$clock_tests" || true
  done
}

if build build -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  all_tests build
  fake_clock_runs build
fi
if build build-asan -DCMAKE_BUILD_TYPE=Debug -DKADRUM_SANITIZE=ON -DKADRUM_BUILD_BENCH=OFF; then
  # The kill test (label "crash") saves the benchmark-size database some
  # fifty times: under the sanitizers no kill comes past the first save, so
  # it runs in the normal build only.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    all_tests build-asan crash
fi

# Each fuzz target its own step: the seeds, the regression inputs among them,
# and the same mutations every time.
if build build-fuzz -DCMAKE_BUILD_TYPE=Debug -DKADRUM_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++; then
  mapfile -t fuzz_targets < build-fuzz/fuzz/targets.txt
  for target in "${fuzz_targets[@]}"; do
    step "build-fuzz: fuzz $target" bash scripts/fuzz.sh --no-build --runs "$fuzz_runs" "$target" || true
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo
  echo "FAILED:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo
echo "All builds and tests passed."
