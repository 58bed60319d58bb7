# The survivor's stored work is the west tower, whose build zone is not paid: that tower never registers
# and no error is logged; the survivor waits for it and is offered the free standing tower instead.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"SurvivorMilaSt": 1}, "strings": {"SurvivorMilaWork": "TowerWest"}}\n' >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.base.buildings == [{"name": "TowerNorth", "busy": true}]'
expect_report "$report" '.base.survivors[0].state == "OnWork" and .base.survivors[0].work == "TowerNorth"'
expect_report "$report" '.units[] | select(.name == "SurvivorMila") | .step == "TowerGuardianAIState"'
