# Fires burn on in the town; a player carrying the extinguisher walks a step north and sprays out the
# burning crate and the camp fire in front of it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

run() {
    "$TOWNHOLD" --headless --seconds 10 --input "$E2E_DIR/inputs/step-north.json" --data-dir "$DATA_DIR" \
        --report "$1" >/dev/null || fail "exit code $?"
}
run "$DATA_DIR/bare.json"
expect_report "$DATA_DIR/bare.json" '.errors == [] and .player.weapon == "Fists"'
expect_report "$DATA_DIR/bare.json" '[.fire[] | select(.name == "BurningCrate2" or .name == "CampFire") | .state] == ["OnFire", "OnFire"]'

printf '{"ints": {"wpnskntck": 1}, "strings": {"wnssvksd0": "Extinguisher"}}\n' >"$DATA_DIR/settings.json"
run "$DATA_DIR/sprayed.json"
expect_report "$DATA_DIR/sprayed.json" '.errors == [] and .player.weapon == "Extinguisher"'
expect_report "$DATA_DIR/sprayed.json" '[.fire[] | select(.name == "BurningCrate2" or .name == "CampFire") | .state] == ["Non", "Non"]'
