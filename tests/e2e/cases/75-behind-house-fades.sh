# The player walks west, north past House1 and back east until House1 stands between the camera and
# the player: the house fades to its low alpha while the player stays the see-through's target.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 23 --input "$E2E_DIR/inputs/behind-house1.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player.position[2] > 7'
expect_report "$report" '.seeThrough.target == "Player"'
expect_report "$report" '.seeThrough.faded | map(select(.name == "House1" and (.alpha - 0.2 | fabs) < 0.001)) | length == 1'
expect_report "$report" '.seeThrough.faded | map(select(.name == "House2" or .name == "House3")) | length == 0'
