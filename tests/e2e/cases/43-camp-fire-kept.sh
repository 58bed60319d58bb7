# The camp built in one play stays built: the next play on the same profile starts with the camp's
# zone off and paid, the fire lit, and the money the first play left.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 22 --level Base --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/walk-to-camp.json" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed'

"$TOWNHOLD" --headless --seconds 1 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.currencies.Money == 70'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed and .active == false'
expect_report "$report" '.economy.campFires[] | select(.name == "CampFire") | .lit'
expect_report "$report" '.economy.buildZones[] | select(.name == "Workshopsrrbrz") | .remaining == 55'
