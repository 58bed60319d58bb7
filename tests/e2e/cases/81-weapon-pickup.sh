# The player walks south-east from the start straight into the Bat lying by the parked car: once the
# bat has flown into the hand the player fights with it, the settings file stores it as the first
# owned weapon, and the pickup is gone. The Pistol further on still lies there.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 10 --input "$E2E_DIR/inputs/walk-to-bat.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player.weapon == "Bat"'
expect_report "$report" '.pickups.weapons[] | select(.name == "BatPickup") | .weapon == "Bat" and .active == false'
expect_report "$report" '.pickups.weapons[] | select(.name == "PistolPickup") | .active == true'
expect_report "$report" '.inventory == [{"weapon": "Bat", "level": 0}]'
jq -e '.ints.wpnskntck == 1 and .strings.wnssvksd0 == "Bat"' "$DATA_DIR/settings.json" >/dev/null ||
    fail "settings do not store the Bat: $(cat "$DATA_DIR/settings.json")"
