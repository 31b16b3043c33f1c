#!/usr/bin/env bash
# Fuzzes each target for a given time: tests/fuzz/run.sh SECONDS [TARGET...]
# Builds build-asan/ first. New inputs go to build-asan/fuzz-corpus/<target>
# (the seeds in tests/fuzz/corpus stay as they are); crashing inputs go to
# tests/fuzz/findings/<target>/. A summary line per target is printed and
# the full log kept in build-asan/fuzz-logs/<target>.log. A dictionary in
# tests/fuzz/dict/<target>.dict is used when there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:?"Kullanım: tests/fuzz/run.sh SANİYE [HEDEF...]"}
shift
"$top/scripts/sanitize.sh" -L fuzz >/dev/null
cd "$top/build-asan"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls fuzz))
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir -p fuzz-logs
for t in "${targets[@]}"; do
  mkdir -p "fuzz-corpus/$t" "$top/tests/fuzz/findings/$t"
  status=0
  dict=()
  [ -f "$top/tests/fuzz/dict/$t.dict" ] && dict=(-dict="$top/tests/fuzz/dict/$t.dict")
  "./fuzz/$t" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096 \
    -artifact_prefix="$top/tests/fuzz/findings/$t/" "fuzz-corpus/$t" "$top/tests/fuzz/corpus/$t" \
    >"fuzz-logs/$t.log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "fuzz-logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "fuzz-logs/$t.log" | tail -1 || true)
  echo "$t: ${seconds}s, $runs executions, $cov, exit $status"
done
