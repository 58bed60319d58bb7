# Base2 resumed at the rescue's cutscene on a profile without the rescue: the cutscene marks the survivor
# rescued, it walks to the standing tower, climbs it and is posted on it with the rifle; the rescue and
# its work are in the settings file.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 1}, "strings": {}}\n' >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Base2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.base.survivors == [{"name": "SurvivorMila", "object": "SurvivorMila", "state": "OnWork",
    "work": "TowerNorth"}]'
expect_report "$report" '.base.buildings == [{"name": "TowerNorth", "busy": true}]'
expect_report "$report" '.units[] | select(.name == "SurvivorMila") |
    .weapon == "Rifle" and .step == "TowerGuardianAIState" and
    (.position | (.[0] + 11.5) * (.[0] + 11.5) + (.[1] - 3) * (.[1] - 3) + (.[2] - 4) * (.[2] - 4) < 0.01)'
settings="$DATA_DIR/settings.json"
[[ -f "$settings" ]] || fail "no settings file"
jq -e '.ints.SurvivorMilaSt == 1 and .strings.SurvivorMilaWork == "TowerNorth"' "$settings" >/dev/null ||
    fail "settings lack the rescue or the work: $(cat "$settings")"
