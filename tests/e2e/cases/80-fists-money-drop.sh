# The player beats Bandit1 with bare fists, then walks over the spot where its body fell: the money the
# bandit dropped is paid at the touch (4 to 6 on top of the first 100) and its block goes back to the
# pool. Robbers kill citizens meanwhile, so their fresh blocks may still lie about at the end.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 30 --input "$E2E_DIR/inputs/fists-then-money.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player.weapon == "Fists"'
expect_report "$report" '.units[] | select(.name == "Bandit1") | .alive == false'
expect_report "$report" '.currencies.Money >= 104 and .currencies.Money <= 106'
expect_report "$report" '.pickups.moneyBlocks < ([.units[] | select(.alive == false)] | length)'
