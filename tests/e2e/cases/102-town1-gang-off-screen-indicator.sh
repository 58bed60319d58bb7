# Town1 resumed at the gang's kill quest, its bandits far off to the east: after a moment the
# screen-edge indicator points at them as an arrow with the bandit skin.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 3}, "strings": {}}\n' >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 1.2 --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "BeatTheGang"'
expect_report "$report" '.quest == {"name": "Bandits", "current": 0, "destination": 2}'
expect_report "$report" '.guidance.indicator.shown == false'

printf '{"ints": {"lstsgdk": 3}, "strings": {}}\n' >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 3 --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.guidance.indicator == {"shown": true, "type": "Arrow", "skin": "Bandit"}'
