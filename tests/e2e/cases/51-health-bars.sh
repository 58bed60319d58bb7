# The HUD counts the stored currencies, and the bandit the player beats carries a floating bar: hurt,
# its line drops at once while the trail still shows the loss; once it dies its bar is gone.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 7 --input "$E2E_DIR/inputs/stick-walk.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.hud.counters[] | .currency] == ["Money", "Scrap"]'
expect_report "$report" '.hud.counters[] | select(.currency == "Money") | .shown == 100'
expect_report "$report" '.hud.wanted == false'
expect_report "$report" '.hud.healthBars[] | select(.unit == "Bandit1") | .visible and .line < 1 and .trail > .line'
expect_report "$report" '[.hud.healthBars[] | select(.unit == "Bandit2")][0].visible == false'

"$TOWNHOLD" --headless --seconds 12 --input "$E2E_DIR/inputs/stick-walk.json" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.hud.healthBars[] | select(.unit == "Bandit1")] == []'
