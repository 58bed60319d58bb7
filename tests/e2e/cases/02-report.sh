# The run report describes the run just made.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --frames 60 --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.frames == 60 and .errors == [] and (.activeScene | type == "string")'
expect_report "$report" '(.currencies | type == "object") and (.worldHash | test("^[0-9a-f]{16}$"))'
expect_report "$report" '.gameSeconds > 0.99 and .gameSeconds < 1.01'
