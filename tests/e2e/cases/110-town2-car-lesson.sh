# Town2 resumed at its car lesson: the arrow points at the car by the kerb, and once the player steps
# into its reach the finger shows on its get-in button. Tapping the button and driving out onto the
# west street, the route guide leads along the ring road to the workshop; arriving there ends the
# lesson, the car is braked and the player is let out, and the workshop stage is stored.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$DATA_DIR/car-lesson.json"
cat >"$input" <<'JSON'
[
  {"time": 1.0, "kind": "down", "id": 0, "x": 0.5, "y": 0.6},
  {"time": 1.1, "kind": "move", "id": 0, "x": 0.5, "y": 0.75},
  {"time": 5.0, "kind": "move", "id": 0, "x": 0.5, "y": 0.75},
  {"time": 5.0, "kind": "up", "id": 0},
  {"time": 5.4, "kind": "down", "id": 0, "x": 0.5556, "y": 0.5032},
  {"time": 5.45, "kind": "up", "id": 0},
  {"time": 7.5, "kind": "down", "id": 0, "x": 0.5, "y": 0.6},
  {"time": 7.6, "kind": "move", "id": 0, "x": 0.4, "y": 0.45},
  {"time": 8.0, "kind": "move", "id": 0, "x": 0.4, "y": 0.45},
  {"time": 9.3, "kind": "move", "id": 0, "x": 0.5, "y": 0.45},
  {"time": 16.0, "kind": "move", "id": 0, "x": 0.5, "y": 0.45},
  {"time": 16.0, "kind": "up", "id": 0}
]
JSON
play() {
    printf '{"ints": {"lstsgdk": 1}, "strings": {}}\n' >"$DATA_DIR/settings.json"
    rm -f "$DATA_DIR/analytics.jsonl"
    "$TOWNHOLD" --headless --seconds "$1" --level Town2 --input "$input" --data-dir "$DATA_DIR" \
        --report "$DATA_DIR/report.json" >/dev/null || fail "exit code $?"
    expect_report "$DATA_DIR/report.json" '.activeScene == "Town2" and .errors == []'
}

play 5.3
expect_report "$DATA_DIR/report.json" '.script.stage == "TakeACar" and .script.stored == 1'
expect_report "$DATA_DIR/report.json" '.guidance.arrow == {"shown": true, "target": "ParkedCarKerb"}'
expect_report "$DATA_DIR/report.json" '.guidance.finger.shown and .player.car == null'
expect_report "$DATA_DIR/report.json" '[.worldButtons[] | select(.owner == "GetInTrigger")] | length == 1'
expect_report "$DATA_DIR/report.json" '.guidance.gps.target == null'

play 11
expect_report "$DATA_DIR/report.json" '.script.stage == "TakeACar" and .player.car == "ParkedCarKerb"'
expect_report "$DATA_DIR/report.json" '.guidance.finger.shown == false and .guidance.gps.target == "WorkshopGate"'
expect_report "$DATA_DIR/report.json" '.guidance.gps.route as $r | ($r | length) >= 3 and $r[-1] == "Ring11"
    and all($r[]; test("^Ring([3-9]|1[01])$"))'
expect_report "$DATA_DIR/report.json" '.guidance.arrow == {"shown": true, "target": "TargetTransform"}'

play 17
expect_report "$DATA_DIR/report.json" '.script.stage == "BanditsAtTheWorkshop" and .script.stored == 2'
expect_report "$DATA_DIR/report.json" '.player.car == null and .guidance.gps.target == null and .guidance.arrow.shown == false'
expect_report "$DATA_DIR/report.json" '[.cars[] | select(.name == "ParkedCarKerb")][0] | .driver == null and .speed < 2'
jq -s -e 'any(.[]; .event == "stage_completed" and .stage == "TakeACar")' "$DATA_DIR/analytics.jsonl" >/dev/null ||
    fail "the car lesson was not completed:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
