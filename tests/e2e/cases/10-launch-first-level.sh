# A first start waits for the publisher SDK, shows and hides the loading screen and plays the first
# level of the sequence, reporting its start to analytics.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
out=$("$TOWNHOLD" --headless --seconds 5 --data-dir "$DATA_DIR" --report "$report") || fail "exit code $?"
[[ " $out " == *" scene=Town1 "* ]] || fail "summary does not say scene=Town1: $out"
[[ " $out " == *" errors=0 "* ]] || fail "summary does not say errors=0: $out"
expect_report "$report" '.activeScene == "Town1" and .level.current == "Town1" and .level.completed == 0'
expect_report "$report" '.errors == []'

analytics="$DATA_DIR/analytics.jsonl"
[[ -f "$analytics" ]] || fail "no analytics log was written"
# The level script reports its stages in the same log.
[[ $(jq -s '[.[] | select(.event | startswith("level"))] | length' "$analytics") -eq 1 ]] ||
    fail "expected one level line:"$'\n'"$(cat "$analytics")"
jq -s -e 'any(.[]; .event == "level_started" and .level == "Town1" and .number == 1)' "$analytics" >/dev/null ||
    fail "the level start is not in the analytics log:"$'\n'"$(cat "$analytics")"
