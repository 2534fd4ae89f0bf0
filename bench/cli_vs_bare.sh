#!/usr/bin/env bash
# Whole-process cost of `tavrix-cli analyze` on a sample plate against a bare
# Qt Core program that reads the same file, timed with hyperfine; prints the
# ratios of wall time and of peak memory. Aim: within 1.5x of the bare
# program. Needs a build with the benchmarks (the default) and hyperfine.
#
#   bench/cli_vs_bare.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
CLI="$BUILD_DIR/src/cli/tavrix-cli"
BARE="$BUILD_DIR/bench/tavrix_bench_bare_read"
PLATE=examples/plate-two-tube.txt
for f in "$CLI" "$BARE"; do [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }; done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 2; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export QT_QPA_PLATFORM=offscreen
hyperfine -N --warmup 5 --runs 40 --export-json "$OUT/times.json" \
  -n bare "$BARE $PLATE" \
  -n cli "$CLI analyze $PLATE --kit 2" >/dev/null

peak() {  # peak resident memory in kB over a few runs
  local best=0
  for _ in 1 2 3 4 5; do
    local kb
    kb=$(python3 -c "import resource,subprocess,sys; subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL); print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)" "$@")
    [ "$kb" -gt "$best" ] && best=$kb
  done
  echo "$best"
}
BARE_KB=$(peak "$BARE" "$PLATE")
CLI_KB=$(peak "$CLI" analyze "$PLATE" --kit 2)

python3 - "$OUT/times.json" "$BARE_KB" "$CLI_KB" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
bare, cli = runs["bare"], runs["cli"]
bare_kb, cli_kb = int(sys.argv[2]), int(sys.argv[3])
print(f"bare program : {bare['mean']*1000:7.2f} ms  (user {bare['user']*1000:6.2f} ms, sys {bare['system']*1000:6.2f} ms), {bare_kb} kB peak")
print(f"tavrix-cli   : {cli['mean']*1000:7.2f} ms  (user {cli['user']*1000:6.2f} ms, sys {cli['system']*1000:6.2f} ms), {cli_kb} kB peak")
cpu = (cli['user'] + cli['system']) / (bare['user'] + bare['system'])
print(f"ratio        : time {cli['mean']/bare['mean']:.2f}x, CPU {cpu:.2f}x, memory {cli_kb/bare_kb:.2f}x (aim: within 1.5x)")
PY

# Instruction counts do not depend on what else the machine is doing.
if command -v valgrind >/dev/null; then
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'; }
  BARE_IR=$(count "$BARE" "$PLATE")
  CLI_IR=$(count "$CLI" analyze "$PLATE" --kit 2)
  python3 -c "import sys; b,c=int(sys.argv[1]),int(sys.argv[2]); print(f'instructions : bare {b:,}, tavrix-cli {c:,}, ratio {c/b:.2f}x')" "$BARE_IR" "$CLI_IR"
fi
