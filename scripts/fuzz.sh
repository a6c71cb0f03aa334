#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs them over their seeds.
#
#   scripts/fuzz.sh [--runs N | --time SECONDS] [--jobs J] [--no-build] [target...]
#
# --runs N      each target runs its seeds, then mutations up to N inputs in
#               all, from a fixed random seed and a fresh working corpus: the
#               same run every time (the test script's short run).
# --time S      each target runs for S seconds (default 600), at most J at once
#               (default 6); what it finds stays in build-fuzz/fuzz/work/NAME
#               for the next run.
# Crashing inputs go to build-fuzz/fuzz/findings/NAME; a line per target
# gives executions per second and coverage.
# --no-build    the build is there already.
# Without targets every target of build-fuzz/fuzz/targets.txt runs. The
# status is 1 when a target failed (a crash, a leak, a broken property, a
# timeout); its output is in build-fuzz/fuzz/logs/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build-fuzz
runs=""
seconds=600
jobs=6
build=1
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --time) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

if [ $build -eq 1 ]; then
  bash scripts/setup.sh
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKADRUM_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$dir" --parallel "$(nproc)"
fi
fuzz="$PWD/$dir/fuzz"
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < "$fuzz/targets.txt"
fi

# Inputs the program reads as files are written to a scratch folder of each
# run: in memory where there is room for one.
scratch_root=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch_root=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$fuzz/logs"

# One target; its status is libFuzzer's. The scratch folder goes afterwards,
# also when the target crashed.
run_target() {
  local name=$1 log="$fuzz/logs/$1.log" scratch status
  scratch=$(mktemp -d -p "$scratch_root" kadrum-fuzz-XXXXXX)
  mkdir -p "$fuzz/findings/$name"
  local options=(-timeout=30 -print_final_stats=1 -artifact_prefix="$fuzz/findings/$name/")
  if [ -n "$runs" ]; then
    mkdir "$scratch/corpus"
    TMPDIR=$scratch "$fuzz/$name" "${options[@]}" -runs="$runs" -seed=1 "$scratch/corpus" "$fuzz/seeds/$name" \
      > "$log" 2>&1
  else
    mkdir -p "$fuzz/work/$name"
    TMPDIR=$scratch "$fuzz/$name" "${options[@]}" -max_total_time="$seconds" "$fuzz/work/$name" \
      "$fuzz/seeds/$name" > "$log" 2>&1
  fi
  status=$?
  rm -rf "$scratch"
  return $status
}

# Executions per second and coverage at the end of a target's log.
summary() {
  local name=$1 log="$fuzz/logs/$1.log"
  local speed cov
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  printf '%-20s %8s exec/s  %s\n' "$name" "${speed:-?}" "${cov:-?}"
}

failed=()
if [ -n "$runs" ]; then
  for name in "${targets[@]}"; do
    if run_target "$name"; then
      summary "$name"
    else
      failed+=("$name")
      tail -40 "$fuzz/logs/$name.log"
    fi
  done
else
  # Each target leaves its status beside its log.
  for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
      wait -n || true
    done
    (
      set +e
      run_target "$name"
      echo $? > "$fuzz/logs/$name.status"
    ) &
  done
  wait
  for name in "${targets[@]}"; do
    summary "$name"
    if [ "$(cat "$fuzz/logs/$name.status")" != 0 ]; then
      failed+=("$name")
    fi
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]} (logs in $fuzz/logs)"
  exit 1
fi
