# A drag to the left held from 3 s to 21 s walks the player's unit west into the blocking wall's area in
# front of the town's west edge (x = -19.1 and beyond). The wall pushes the unit back every physics step:
# it never reaches the solid edge behind the area (its centre would stand at -19.3 there), and once the
# stick is let go it stands outside the area, on the ground, and stays there.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 24 --input "$E2E_DIR/inputs/walk-west-release.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.player != null and .player.health > 0'
expect_report "$report" '.player.position[0] > -19.1 and .player.position[0] < -18.5'
expect_report "$report" '.player.position[1] > -0.1 and .player.position[1] < 0.5'
