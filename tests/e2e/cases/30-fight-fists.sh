# The player walks up to the bandit standing east of the start and beats it with bare fists: the bandit
# dies into a ragdoll and drops its item, its body leaves play and its handle reads empty, while the player lives on with its fists. The blows shake the camera.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 12 --input "$E2E_DIR/inputs/stick-walk.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player.weapon == "Fists" and .player.health > 0'
expect_report "$report" '.units[] | select(.name == "Bandit1") | .alive == false and .handle == false and .active == false'
expect_report "$report" '.units[] | select(.name == "Bandit2") | .alive == true and .handle == true'
expect_report "$report" '.deaths.ragdolls >= 1 and .deaths.droppedItems >= 1'
expect_report "$report" '.camera.shakes > 0'
