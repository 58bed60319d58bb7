# The stored stage index is one key for every level: an index Town1 does not have starts it at its
# first stage, and the key is left as it was.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 999}, "strings": {}}\n' >"$DATA_DIR/settings.json"
out=$("$TOWNHOLD" --headless --seconds 2 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json") ||
    fail "exit code $?: $out"
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1" and .errors == []'
expect_report "$DATA_DIR/report.json" '.script.stage == "Intro" and .script.number == 1 and .script.stored == 999'
