# Tapping the team switch turns Town3's citizens against the player. The first flip ever opens the
# explanation, which holds the game still until its button closes it; a later flip, even in a new run,
# opens nothing and flips back.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 2.5 --level Town3 --input "$E2E_DIR/inputs/team-switch.json" \
    --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.hud.teamSwitch | .allies == false and .explanationOpen and .paused'
expect_report "$report" '.gameSeconds < 1.2'

rm -rf "$DATA_DIR/second" && mkdir "$DATA_DIR/second"
"$TOWNHOLD" --headless --seconds 5 --level Town3 --input "$E2E_DIR/inputs/team-switch.json" \
    --data-dir "$DATA_DIR/second" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.hud.teamSwitch | .allies and .changes == 2 and (.explanationOpen | not) and (.paused | not)'
expect_report "$report" '.gameSeconds > 2.9 and .gameSeconds < 3.1'

"$TOWNHOLD" --headless --seconds 2.5 --level Town3 --input "$E2E_DIR/inputs/team-switch.json" \
    --data-dir "$DATA_DIR/second" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.hud.teamSwitch | .allies == false and (.explanationOpen | not) and (.paused | not)'
