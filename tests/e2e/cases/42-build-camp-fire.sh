# In Base a new profile walks into the Money zone of the camp and stands in it: the zone takes its 30
# money block by block, shrinks away and the camp fire burns; 70 money is left.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 22 --level Base --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/walk-to-camp.json" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.currencies.Money == 70'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed and .active == false and .remaining == 0'
expect_report "$report" '.economy.campFires[] | select(.name == "CampFire") | .lit'
expect_report "$report" '.economy.buildZones[] | select(.name == "Workshopsrrbrz") | .active and .completed == false and .remaining == 55'
expect_report "$report" '.economy.factories[] | select(.name == "Sawmillfct") | .active == false'
