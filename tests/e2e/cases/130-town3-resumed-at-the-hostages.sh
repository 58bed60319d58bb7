# Town3 resumed at the hostages with a short walk west to them: freeing them ends the level, the reward is
# paid and the card board shows, waiting for its next button. The hostages were hurt in the robbery:
# each holds half its health.
# timeout: 120
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
mkdir "$DATA_DIR/resumed"
cat >"$DATA_DIR/resumed/walk-to-hostages.json" <<'JSON'
[
  {"time": 3.0, "kind": "down", "id": 0, "x": 0.50, "y": 0.60},
  {"time": 3.1, "kind": "move", "id": 0, "x": 0.28, "y": 0.80},
  {"time": 7.5, "kind": "up", "id": 0}
]
JSON
printf '{"ints": {"PP_CLDNX": 3, "lstsgdk": 3}, "strings": {}}\n' >"$DATA_DIR/resumed/settings.json"
"$TOWNHOLD" --headless --seconds 16 --input "$DATA_DIR/resumed/walk-to-hostages.json" --data-dir "$DATA_DIR/resumed" \
    --report "$report" >/dev/null || fail "resumed run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.quest == {"name": "Hostages", "current": 1, "destination": 1}'
expect_report "$report" '.finish == {"finished": true, "boardShown": true}'
expect_report "$report" '.level == {"completed": 4, "current": "Town3"} and .currencies.Money == 300'
expect_report "$report" '.script.stage == "HostagesFreed" and .script.stored == null'
expect_report "$report" '[.units[] | select(.name | startswith("Hostage")) | .health] == [30, 30]'
