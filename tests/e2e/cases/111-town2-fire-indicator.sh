# Town2 resumed at the burning block: the player stands at the corner of the ring road with the fires
# out of sight; the fire quest counts three burning objects, the arrow points toward the block, and the
# screen-edge indicator shows as an arrow with the flame skin. In a fresh run the block is not yet
# burning in sight: its fires and the extinguisher stay hidden until their stages.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 3 --level Town2 --data-dir "$DATA_DIR/fresh" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "TakeACar" and .script.stored == 1'
expect_report "$report" 'all(.fire[]; .active == false) and all(.pickups.weapons[]; .active == false)'

printf '{"ints": {"lstsgdk": 4}, "strings": {}}\n' >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 4 --level Town2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "FireOnTheRingRoad"'
expect_report "$report" '.quest == {"name": "Fire", "current": 0, "destination": 3}'
expect_report "$report" '.guidance.indicator == {"shown": true, "type": "Arrow", "skin": "Fire"}'
expect_report "$report" '.guidance.arrow == {"shown": true, "target": "FireMarker"}'
expect_report "$report" '[.fire[] | select(.state == "OnFire" and .active)] | length == 3'
expect_report "$report" '.finish == {"finished": false, "boardShown": false}'
