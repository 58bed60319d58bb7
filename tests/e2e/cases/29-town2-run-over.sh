# In Town2 the player takes the parked car north of the start and drives north straight into the bandit
# standing on the road: the blow kills it into a ragdoll, while the player sits on in the car unhurt.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 18 --level Town2 --input "$E2E_DIR/inputs/town2-run-over.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town2" and .errors == []'
expect_report "$report" '.player.car == "ParkedCar" and .player.health > 0'
expect_report "$report" '.units[] | select(.name == "BanditOnTheRoad") | .alive == false'
expect_report "$report" '.deaths.ragdolls >= 1'
