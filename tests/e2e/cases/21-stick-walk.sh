# A full drag to the right on the on-screen stick for 2 s walks the player's unit about NormalSpeed
# (1.5 units/s) x 2 s to the east, less the ramp-up, and the gameplay camera follows it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 5.2 --input "$E2E_DIR/inputs/stick-walk.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.player.position[0] > 2.4 and .player.position[0] < 3.05'
expect_report "$report" '(.player.position[2] + 3 | fabs) < 0.3'
expect_report "$report" '.camera.follows == "Player"'
expect_report "$report" '(.camera.position[0] - .player.position[0] | fabs) < 0.5'
