# Town2 resumed at the burning block with the mechanic's liquid-jet extinguisher kept from the stage
# before: the player walks east along the ring road and puts out the three fires with its jet. The
# last one out ends the fire quest and the level: the reward is paid, five seconds later the card
# board shows and completes the level, and the stored stage is gone.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$DATA_DIR/walk-east.json"
cat >"$input" <<'JSON'
[
  {"time": 1.0, "kind": "down", "id": 0, "x": 0.50, "y": 0.60},
  {"time": 1.1, "kind": "move", "id": 0, "x": 0.75, "y": 0.60},
  {"time": 30.0, "kind": "move", "id": 0, "x": 0.75, "y": 0.60},
  {"time": 30.0, "kind": "up", "id": 0}
]
JSON
printf '{"ints": {"lstsgdk": 4, "wpnskntck": 1, "wnslvlvsd0": 0}, "strings": {"wnssvksd0": "ExtinguisherLiquid"}}\n' \
    >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 27 --level Town2 --input "$input" --data-dir "$DATA_DIR" --report "$report" \
    >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == [] and .player.weapon == "ExtinguisherLiquid"'
expect_report "$report" 'all(.fire[]; .state != "OnFire")'
expect_report "$report" '.quest == {"name": "Fire", "current": 3, "destination": 3}'
expect_report "$report" '.finish == {"finished": true, "boardShown": true}'
expect_report "$report" '.level == {"completed": 1, "current": "Town2"} and .currencies.Money == 400'
expect_report "$report" '.script.stage == "TownSaved" and .script.stored == null'
jq -s -e 'any(.[]; .event == "stage_completed" and .stage == "FireOnTheRingRoad")' "$DATA_DIR/analytics.jsonl" \
    >/dev/null || fail "the fire stage was not completed:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
