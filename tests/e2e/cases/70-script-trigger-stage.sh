# Town1's script starts at its intro from fresh data and stores nothing for it; once the intro is over
# the corner stage is stored, and walking into the corner trigger ends that stage, the next one starts
# and its index is stored.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

out=$("$TOWNHOLD" --headless --seconds 2 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json") ||
    fail "watching the intro: exit code $?: $out"
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1" and .errors == []'
expect_report "$DATA_DIR/report.json" '.script.stage == "Intro" and .script.number == 1'
expect_report "$DATA_DIR/report.json" '.script.stages == 6 and .script.stored == null'

out=$("$TOWNHOLD" --headless --seconds 6 --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/stick-walk.json" \
    --report "$DATA_DIR/report.json") || fail "walking: exit code $?: $out"
expect_report "$DATA_DIR/report.json" '.errors == []'
expect_report "$DATA_DIR/report.json" '.script.stage == "PickUpTheBat" and .script.number == 3 and .script.stored == 2'
jq -s -e "any(.[]; .event == \"stage_completed\" and .stage == \"WalkToTheCorner\")" "$DATA_DIR/analytics.jsonl" \
    >/dev/null || fail "no completion of the first stage:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
