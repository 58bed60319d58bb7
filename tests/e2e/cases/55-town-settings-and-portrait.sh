# The town HUD shows the player's portrait; its gear opens the settings, whose switch stores the sound
# effects setting, and while they are open a drag beside their window does not steer the player. The
# next run's switch starts from the stored value, and the close button shuts the panel.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
still="$DATA_DIR/still.json"
"$TOWNHOLD" --headless --seconds 2.7 --level Town1 --data-dir "$DATA_DIR" --report "$still" >/dev/null ||
    fail "exit code $?"
rm -f "$DATA_DIR/settings.json"
play() {
    "$TOWNHOLD" --headless --seconds "$1" --level Town1 --input "$E2E_DIR/inputs/town-settings.json" \
        --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "$1 s: exit code $?"
    expect_report "$report" '.errors == [] and .activeScene == "Town1"'
}

play 2.7
expect_report "$report" '.hud.portrait == "ui/hud/PlayerPortrait"'
expect_report "$report" '.hud.settings == {"open": true, "sfx": false}'
jq -e '.ints.SFXENBLDPRFSVL == 0' "$DATA_DIR/settings.json" >/dev/null ||
    fail "the sound effects setting was not stored:"$'\n'"$(cat "$DATA_DIR/settings.json")"
jq -e --slurpfile still "$still" '.player.position == $still[0].player.position' "$report" >/dev/null ||
    fail "a drag beside the open settings moved the player: $(jq -c .player.position "$report")"

play 3.5
expect_report "$report" '.hud.settings == {"open": false, "sfx": true}'
