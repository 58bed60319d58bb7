# An error line quoting bytes that are not UTF-8 (here an input file's name) still gives a report.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$DATA_DIR/"$'\xff\xfe'"-input.json"
report="$DATA_DIR/report.json"
out=$("$TOWNHOLD" --headless --frames 30 --input "$input" --data-dir "$DATA_DIR" --report "$report" 2>/dev/null) ||
    fail "exit code $?"
[[ " $out " == *" frames=30 "* ]] || fail "summary does not say frames=30: $out"
expect_report "$report" '.frames == 30'
expect_report "$report" '[.errors[] | select(contains("\ufffd\ufffd-input.json: cannot read the input file"))] | length == 1'
