# A three-finger tap opens the hidden debug menu; its switch hides the HUD, and its Town2 button loads
# that level, where the HUD stays hidden and the menu starts closed.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 2.5 --input "$E2E_DIR/inputs/debug-menu.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.activeScene == "Town1" and .hud.debugMenu == {"open": true, "hudHidden": true}'

"$TOWNHOLD" --headless --seconds 6 --input "$E2E_DIR/inputs/debug-menu.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.activeScene == "Town2" and .hud.debugMenu == {"open": false, "hudHidden": true}'
