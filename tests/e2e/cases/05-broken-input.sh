# A broken input file is reported and the run still finishes.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$DATA_DIR/broken-input.json"
printf '[{"time": 0.5, "kind": "down", ' >"$input"
report="$DATA_DIR/report.json"
out=$("$TOWNHOLD" --headless --frames 30 --input "$input" --data-dir "$DATA_DIR" --report "$report" 2>/dev/null) ||
    fail "exit code $?"
[[ " $out " == *" frames=30 "* ]] || fail "summary does not say frames=30: $out"
expect_report "$report" '.frames == 30'
expect_report "$report" '[.errors[] | select(contains("broken-input.json"))] | length >= 1'
