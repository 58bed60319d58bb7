# Town1's parked car driven east into the townsfolk: the player runs people over, stops among them and
# gets out. Those who heard the deaths are afraid, flee their killer and pop emoji over their heads.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 26 --level Town1 --input "$E2E_DIR/inputs/killing-near-citizens.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.player.car == null and .deaths.droppedItems >= 1'
expect_report "$report" '.emoji.popped >= 1'
