# A drag south and a little west from the start walks the player's unit into the low wall south of the
# start (across x = -3.5..-0.5 at z = -5.5). Walking into it almost head-on, the unit vaults it: half a second
# later it is lifted above the wall's top, and by the end it stands on the ground beyond, still within the
# wall's length, so it went over rather than round.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

mkdir -p "$DATA_DIR/mid" "$DATA_DIR/end"
mid="$DATA_DIR/mid/report.json"
"$TOWNHOLD" --headless --seconds 4.9 --input "$E2E_DIR/inputs/vault-low-wall.json" --data-dir "$DATA_DIR/mid" \
    --report "$mid" >/dev/null || fail "exit code $?"
expect_report "$mid" '.activeScene == "Town1" and .errors == []'
expect_report "$mid" '.player.position[1] > 0.4'

end="$DATA_DIR/end/report.json"
"$TOWNHOLD" --headless --seconds 8 --input "$E2E_DIR/inputs/vault-low-wall.json" --data-dir "$DATA_DIR/end" \
    --report "$end" >/dev/null || fail "exit code $?"
expect_report "$end" '.errors == []'
expect_report "$end" '.player.position[2] < -6.5'
expect_report "$end" '.player.position[0] > -3.5 and .player.position[0] < -0.5'
expect_report "$end" '.player.position[1] > -0.1 and .player.position[1] < 0.1'
