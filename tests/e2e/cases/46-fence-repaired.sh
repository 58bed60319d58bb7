# In Base a new profile breaks both fences by the south wall halfway with Space, walks into the repair
# zone in front of the nearer one and stands there: it pays 10 money, batch by batch, until that fence
# is whole, and its zone goes. The other fence still waits for its repair.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 12 --level Base --input "$E2E_DIR/inputs/fence-repair-walk.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.structures[] | select(.name == "FenceSouthEastA") |
    .health == 100 and .repairZone == false'
expect_report "$report" '.economy.structures[] | select(.name == "FenceSouthEastB") |
    .health == 50 and .repairZone'
expect_report "$report" '.currencies.Money == 90'
