# Town2 resumed at the workshop: the player stands in its yard, two bandits come out and the HUD tracks
# them with the bandit skin. Beating the first leaves the stage open; once the second is down too the
# wave is over and the arrow points at the mechanic's extinguisher, for the burning block by the ring
# road.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$DATA_DIR/fight.json"
cat >"$input" <<'JSON'
[
  {"time": 2.5, "kind": "down", "id": 0, "x": 0.50, "y": 0.60},
  {"time": 2.6, "kind": "move", "id": 0, "x": 0.70, "y": 0.58},
  {"time": 5.5, "kind": "move", "id": 0, "x": 0.70, "y": 0.58},
  {"time": 5.5, "kind": "up", "id": 0},
  {"time": 11.0, "kind": "down", "id": 0, "x": 0.50, "y": 0.60},
  {"time": 11.1, "kind": "move", "id": 0, "x": 0.60, "y": 0.45},
  {"time": 12.5, "kind": "move", "id": 0, "x": 0.60, "y": 0.45},
  {"time": 12.5, "kind": "up", "id": 0}
]
JSON
play() {
    printf '{"ints": {"lstsgdk": 2}, "strings": {}}\n' >"$DATA_DIR/settings.json"
    rm -f "$DATA_DIR/analytics.jsonl"
    "$TOWNHOLD" --headless --seconds "$1" --level Town2 --input "$input" --data-dir "$DATA_DIR" \
        --report "$DATA_DIR/report.json" >/dev/null || fail "exit code $?"
    expect_report "$DATA_DIR/report.json" '.activeScene == "Town2" and .errors == []'
}
bandits='[.units[] | select(.name == "Bandit")]'

play 3
expect_report "$DATA_DIR/report.json" '.script.stage == "BanditsAtTheWorkshop" and .player.car == null'
expect_report "$DATA_DIR/report.json" "$bandits | length == 2 and all(.[]; .alive)"
expect_report "$DATA_DIR/report.json" '.quest.name == "Bandits" and .guidance.indicator.shown and .guidance.indicator.skin == "Bandit"'

play 9
expect_report "$DATA_DIR/report.json" "$bandits | map(.alive) | sort == [false, true]"
expect_report "$DATA_DIR/report.json" '.script.stage == "BanditsAtTheWorkshop" and .player.health > 0'

play 18
expect_report "$DATA_DIR/report.json" "$bandits | all(.[]; .alive == false)"
expect_report "$DATA_DIR/report.json" '.script.stage == "TakeTheExtinguisher" and .script.stored == 3'
expect_report "$DATA_DIR/report.json" '.guidance.arrow == {"shown": true, "target": "MechanicsExtinguisher"}'
jq -s -e 'any(.[]; .event == "stage_completed" and .stage == "BanditsAtTheWorkshop")' "$DATA_DIR/analytics.jsonl" \
    >/dev/null || fail "the wave stage was not completed:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
