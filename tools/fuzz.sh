#!/usr/bin/env bash
# Fuzzes the readers of outside data. Usage: tools/fuzz.sh [seconds] [target...]
#   seconds   run time of each target (default 600)
#   target    names as in tests/fuzz/CMakeLists.txt (default: all of them)
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan), writes each target's
# seeds from the sample world, then runs FUZZ_JOBS targets at a time (default 2) at the lowest
# priority. Corpora grow in build/fuzz/corpus/<target>; an input that finds a fault is saved
# in build/fuzz/artifacts/<target>/, its log is build/fuzz/logs/<target>.log, and the script
# fails. Keep such an input in tests/fuzz/kept/<target>/ once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
shift || true
jobs=${FUZZ_JOBS:-2}

tools/setup.sh fuzz >/dev/null
bin=$root/build/fuzz/tests/fuzz
out=$root/build/fuzz
if (($#)); then
  targets=("$@")
else
  targets=()
  for f in "$bin"/fuzz_*; do targets+=("${f##*/fuzz_}"); done
fi

run() {
  local t=$1
  rm -rf "$out/seeds/$t" "$out/artifacts/$t"
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t" "$out/logs"
  VANTRO_FUZZ_SEEDS=$out/seeds/$t "$bin/fuzz_$t" >/dev/null 2>&1
  # Paths are absolute: the target works inside a game folder of its own.
  # A unit counts as hung after 30 s: on a busy machine a low-priority run can stall for 10.
  nice -n 19 "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" \
    "$out/corpus/$t" "$out/seeds/$t" >"$out/logs/$t.log" 2>&1 || echo "exit status $?" >>"$out/logs/$t.log"
}

for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 2; }
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run "$t" &
done
wait
failed=0

printf '%-14s %12s %8s %8s %8s %8s\n' target executions seconds cov ft corpus
for t in "${targets[@]}"; do
  log=$out/logs/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  printf '%-14s %12s %8s %8s %8s %8s\n' "$t" "${execs:-?}" "${took:-?}" "${cov:-?}" "${ft:-?}" "$corpus"
  # Slow units (over 10 s) are kept for a look but are no fault by themselves.
  if [ -n "$(ls -A "$out/artifacts/$t" | grep -v '^slow-unit-')" ] || grep -qE '^==[0-9]+== ?ERROR|runtime error:|^SUMMARY:|^exit status' "$log"; then
    echo "$t: a fault was found, see $log and $out/artifacts/$t/" >&2
    failed=1
  fi
done
exit $failed
