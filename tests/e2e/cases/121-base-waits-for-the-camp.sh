# Base's script waits for the economy: a new profile breaks both south fences halfway with Space, then
# walks into the camp's zone. The camp stage holds until the zone is paid and the camp fire stands; the
# axe's stage follows, with its quest on the HUD and its index stored, and the fences stay broken.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 22 --level Base --data-dir "$DATA_DIR" \
    --input "$E2E_DIR/inputs/fences-broken-then-camp.json" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed'
expect_report "$report" '.script == {"stage": "TakeTheAxe", "number": 2, "stages": 9, "stored": 1}'
expect_report "$report" '.quest.name == "Axe" and .quest.current == 0'
expect_report "$report" '[.economy.structures[] | select(.name | startswith("FenceSouthEast")) | .health < .maxHealth] | all'

# The camp stage ended only after the zone's last block was paid, a second of delay later.
camp_done=$(jq -s '[.[] | select(.event == "stage_completed" and .stage == "BuildTheCamp") | .realTime] | first' \
    "$DATA_DIR/analytics.jsonl")
[[ "$camp_done" != null ]] || fail "the camp stage never ended: $(cat "$DATA_DIR/analytics.jsonl")"
"$TOWNHOLD" --headless --seconds "$(jq -n "$camp_done - 1.2")" --level Base --data-dir "$DATA_DIR/earlier" \
    --input "$E2E_DIR/inputs/fences-broken-then-camp.json" --report "$report" >/dev/null || fail "earlier run: exit code $?"
expect_report "$report" '.errors == [] and .script.stage == "BuildTheCamp" and .quest.name == "Camp"'
