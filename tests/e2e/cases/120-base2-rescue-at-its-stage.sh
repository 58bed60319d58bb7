# Base2 resumed at its first stage, the survivor's: the survivor waits unrescued until the player walks up to it;
# then the rescue cutscene's signal marks it rescued, the base sends it to the standing tower, and the
# rescue and its work are in the settings file. The script goes on to holding out.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

stored='{"ints": {"lstsgdk": 0}, "strings": {}}'
mkdir -p "$DATA_DIR/waiting"
printf '%s\n' "$stored" >"$DATA_DIR/waiting/settings.json"
printf '%s\n' "$stored" >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 3 --level Base2 --data-dir "$DATA_DIR/waiting" --report "$report" >/dev/null ||
    fail "waiting run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.script.stage == "FindTheSurvivor" and .quest.name == "Survivors"'
expect_report "$report" '.base.survivors[0].state == "NotSaved" and .base.buildings[0].busy == false'

"$TOWNHOLD" --headless --seconds 20 --level Base2 --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/walk-to-survivor.json" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.base.survivors == [{"name": "SurvivorMila", "object": "SurvivorMila", "state": "OnWork",
    "work": "TowerNorth"}]'
expect_report "$report" '.script.stage == "HoldOut" and .script.stored == 2'
stages=$(jq -sc '[.[] | select(.event == "stage_started" or .event == "stage_completed") | [.event, .stage]]' \
    "$DATA_DIR/analytics.jsonl")
[[ "$stages" == *'["stage_completed","FindTheSurvivor"],["stage_started","SurvivorRescued"],["stage_completed","SurvivorRescued"],["stage_started","HoldOut"]'* ]] ||
    fail "the rescue did not play at its stage: $stages"
jq -e '.ints.SurvivorMilaSt == 1 and .strings.SurvivorMilaWork == "TowerNorth"' "$DATA_DIR/settings.json" >/dev/null ||
    fail "settings lack the rescue or the work: $(cat "$DATA_DIR/settings.json")"
