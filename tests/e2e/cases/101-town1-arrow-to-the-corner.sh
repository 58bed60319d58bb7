# Town1's first in-game stage points the ground arrow at the corner trigger once the intro is over;
# walking into the trigger ends the stage and the arrow turns to the bat.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 1.5 --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "Intro" and .guidance.arrow.shown == false'

"$TOWNHOLD" --headless --seconds 3.5 --data-dir "$DATA_DIR/first" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "WalkToTheCorner"'
expect_report "$report" '.guidance.arrow == {"shown": true, "target": "CornerTrigger"}'

"$TOWNHOLD" --headless --seconds 6 --data-dir "$DATA_DIR/walked" --input "$E2E_DIR/inputs/stick-walk.json" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "PickUpTheBat"'
expect_report "$report" '.guidance.arrow.target == "BatPickup"'
jq -s -e 'any(.[]; .event == "stage_completed" and .stage == "WalkToTheCorner")' \
    "$DATA_DIR/walked/analytics.jsonl" >/dev/null || fail "the corner stage did not end"
