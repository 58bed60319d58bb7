# The fences' health is saved: after a play that breaks both fences halfway and repairs one of them, the
# next play on the same profile starts with the repaired fence whole and the other at half health with
# its repair zone, and the money as it was left.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 12 --level Base --input "$E2E_DIR/inputs/fence-repair-walk.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'

"$TOWNHOLD" --headless --seconds 1 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.structures[] | select(.name == "FenceSouthEastA") |
    .health == 100 and .repairZone == false'
expect_report "$report" '.economy.structures[] | select(.name == "FenceSouthEastB") |
    .health == 50 and .repairZone'
expect_report "$report" '.currencies.Money == 90'
