# Town1 runs with the player's unit and the wandering citizens: the report shows the live player and
# no error line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 8 --data-dir "$DATA_DIR" --report "$report" >/dev/null \
    || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.player != null and .player.health > 0'
expect_report "$report" '.player.position[1] > -0.1'
