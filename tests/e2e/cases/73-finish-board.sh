# A level that is finished pays its reward at once and, five seconds later, shows its card board,
# which completes the level; nothing loads until the board's next button is pressed.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$E2E_DIR/inputs/finish-soon.sh"
make_finish_soon_content

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 5.5 --level Town1 --content "$DATA_DIR/content" --data-dir "$DATA_DIR" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.finish == {"finished": true, "boardShown": false}'
expect_report "$report" '.currencies.Money == 250 and .level.completed == 0'

"$TOWNHOLD" --headless --seconds 12 --level Town1 --content "$DATA_DIR/content" --data-dir "$DATA_DIR/second" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.finish == {"finished": true, "boardShown": true}'
expect_report "$report" '.level == {"completed": 1, "current": "Town1"} and .activeScene == "Town1"'
expect_report "$report" '.currencies.Money == 250'
