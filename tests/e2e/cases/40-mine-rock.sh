# In Base a player owning the Pickaxe stands by the rock at the start and mines it out on its own: the
# Metal rises, the rock shrinks away and its quarry records it. A second play on the same profile starts
# with the rock gone and the Metal kept.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
printf '{"ints": {"wpnskntck": 2}, "strings": {"wnssvksd0": "Pickaxe", "wnssvksd1": "Axe"}}\n' >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 20 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.currencies.Metal > 0'
expect_report "$report" '.mining.nodes[] | select(.name == "RockByTheStart") | .active == false and .available == false'
expect_report "$report" '[.mining.nodes[] | select(.name != "RockByTheStart") | .active] | all'
expect_report "$report" '.mining.zones[] | select(.name == "Quarryzns") | .mined == [0]'
metal=$(jq '.currencies.Metal' "$report")

"$TOWNHOLD" --headless --seconds 1 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.mining.nodes[] | select(.name == "RockByTheStart") | .active == false'
expect_report "$report" '.mining.nodes[] | select(.name == "RockByThePath") | .available == true'
expect_report "$report" '.mining.zones[] | select(.name == "Quarryzns") | .mined == [0]'
expect_report "$report" ".currencies.Metal == $metal"
