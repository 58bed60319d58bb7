# In Base two presses of Space take 25 health each from both fences by the south wall: each shows its
# repair zone with the price of the missing half. A press of B then gives each 25 back.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 2.2 --level Base --input "$E2E_DIR/inputs/fences-space-twice.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.economy.structures[] | select(.name | startswith("FenceSouthEast"))] | length == 2'
expect_report "$report" '[.economy.structures[] | select(.name | startswith("FenceSouthEast")) |
    .health == 50 and .maxHealth == 100 and .repairZone] | all'
expect_report "$report" '.currencies.Money == 100'

"$TOWNHOLD" --headless --seconds 3.2 --level Base --input "$E2E_DIR/inputs/fences-space-twice-then-b.json" \
    --data-dir "$DATA_DIR/healed" --report "$report" >/dev/null || fail "healed run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.economy.structures[] | select(.name | startswith("FenceSouthEast")) |
    .health == 75 and .repairZone] | all'
