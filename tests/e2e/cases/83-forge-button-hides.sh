# In Base the upgrade button shows while the player stands in the forge and hides once the player walks
# back out; a player owning nothing the forge sells gets no card.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 4.5 --level Base --input "$E2E_DIR/inputs/forge-in-and-out.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.upgrades.button == true and .upgrades.panel == false and .upgrades.cards == []'

"$TOWNHOLD" --headless --seconds 9 --level Base --input "$E2E_DIR/inputs/forge-in-and-out.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "second run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.upgrades.button == false'
