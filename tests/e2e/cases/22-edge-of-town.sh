# A drag to the left held from 3 s to the end walks the player's unit west along the street until it
# reaches the edge of the town (x = -20 at about 17 s): the boundary holds it there, standing on the
# ground, instead of letting it walk off and fall.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 40 --input "$E2E_DIR/inputs/walk-west.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.player != null and .player.health > 0'
expect_report "$report" '.player.position[0] > -20 and .player.position[0] < -18'
expect_report "$report" '.player.position[1] > -0.1 and .player.position[1] < 0.5'
expect_report "$report" '.camera.follows == "Player"'
