# Tapping the finish board's next button (twice) loads the level after Town1 once, and the reward
# stays paid.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$E2E_DIR/inputs/finish-soon.sh"
make_finish_soon_content

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 18 --level Town1 --content "$DATA_DIR/content" --data-dir "$DATA_DIR" \
    --input "$E2E_DIR/inputs/finish-next.json" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.level.completed == 1 and .level.current != "Town1" and .activeScene == .level.current'
expect_report "$report" '.currencies.Money >= 250'
