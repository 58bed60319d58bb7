# The publisher's remote level order replaces the authored one; unknown names are reported and
# skipped, and a list without a known name or a broken text leaves the authored order.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

run_with_levels() {
    local levels=$1
    jq -n --arg levels "$levels" '{levels: $levels, show_ingame_interstitials: "", default_angry: 0}' \
        >"$DATA_DIR/remote-settings.json"
    "$TOWNHOLD" --headless --seconds 3 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json" >/dev/null ||
        fail "levels=$levels: exit code $?"
}

run_with_levels '{"LevelsSequence": ["Town2", "Town1"]}'
expect_report "$DATA_DIR/report.json" '.activeScene == "Town2" and .errors == []'

run_with_levels '{"LevelsSequence": ["Nowhere", "Town2"]}'
expect_report "$DATA_DIR/report.json" '.activeScene == "Town2"'
expect_report "$DATA_DIR/report.json" '.errors == ["Parse levels info, unknown: Nowhere"]'

run_with_levels '{"LevelsSequence": ["Nowhere"]}'
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1"'

run_with_levels '{"LevelsSequence": '
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1"'
expect_report "$DATA_DIR/report.json" '[.errors[] | select(startswith("Parse levels info, invalid JSON: "))] | length == 1'
