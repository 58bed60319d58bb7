# The chat level's HUD has the same hidden debug menu and settings as the town's: a three-finger tap
# opens the menu, its switch hides the HUD and its Town2 button loads that level, where the HUD stays
# hidden; the settings button opens the settings, whose switch stores the sound effects setting, and
# the next run's switch starts from the stored value.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
play() {
    "$TOWNHOLD" --headless --seconds "$1" --level Chat1 --input "$E2E_DIR/inputs/$2" --data-dir "$DATA_DIR" \
        --report "$report" >/dev/null || fail "$2, $1 s: exit code $?"
    expect_report "$report" '.errors == []'
}

play 2.5 debug-menu.json
expect_report "$report" '.activeScene == "Chat1" and .hud.debugMenu == {"open": true, "hudHidden": true}'
play 6 debug-menu.json
expect_report "$report" '.activeScene == "Town2" and .hud.debugMenu == {"open": false, "hudHidden": true}'

play 1.9 chat-settings.json
expect_report "$report" '.activeScene == "Chat1" and .hud.settings == {"open": true, "sfx": false}'
jq -e '.ints.SFXENBLDPRFSVL == 0' "$DATA_DIR/settings.json" >/dev/null ||
    fail "the sound effects setting was not stored:"$'\n'"$(cat "$DATA_DIR/settings.json")"
# From the stored "off" the same tap turns the effects back on; the close button shuts the panel.
play 3 chat-settings.json
expect_report "$report" '.activeScene == "Chat1" and .hud.settings == {"open": false, "sfx": true}'
expect_report "$report" '.chat.ended == false and (.chat.messages | length) >= 1'
