# In Base a player who owns the Bat at level 0 and has 60 money walks south into the forge, taps
# UPGRADE and then the Bat card: the first level costs 50, the Bat is stored at level 1, and since its
# next level needs a blacksmith the forge offers nothing more and says so.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
printf '{"ints": {"wpnskntck": 1, "wnslvlvsd0": 0, "PP_Money": 60}, "strings": {"wnssvksd0": "Bat"}}\n' \
    >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 8 --level Base --input "$E2E_DIR/inputs/forge-buy-bat.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.inventory == [{"weapon": "Bat", "level": 1}]'
expect_report "$report" '.currencies.Money == 10'
expect_report "$report" '.upgrades.button == true and .upgrades.panel == true'
expect_report "$report" '.upgrades.info == "Need blacksmith!"'
expect_report "$report" '.upgrades.cards == [{"weapon": "Bat", "active": false, "level": 1}]'
jq -e '.ints.wnslvlvsd0 == 1' "$DATA_DIR/settings.json" >/dev/null ||
    fail "settings do not store the Bat's level: $(cat "$DATA_DIR/settings.json")"
