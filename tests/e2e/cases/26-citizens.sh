# Town1's citizens for a minute while the player walks west to the edge of the town: between 1 and 15
# live at the end, some were spawned in the districts' zones and some given back after the walk took the
# player far from them; the benches are listed as seats (a citizen may sit on one), and no error line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 60 --level Town1 --input "$E2E_DIR/inputs/walk-west.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.citizens.count >= 1 and .citizens.count <= 15'
expect_report "$report" '.citizens.spawned >= .citizens.count'
expect_report "$report" '.citizens.despawned >= 1'
expect_report "$report" '.citizens.spawned - .citizens.despawned >= .citizens.count'
expect_report "$report" 'any(.interactionPoints[]; .kind == "UnitSitPoint")'
