# --level NAME plays that level instead of the one the stored progress selects; as a level out of
# turn it sends no level event (its script still reports its stages), and an unknown name falls back
# to the stored progress.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

out=$("$TOWNHOLD" --headless --seconds 3 --level Town2 --data-dir "$DATA_DIR") || fail "exit code $?"
[[ " $out " == *" scene=Town2 "* ]] || fail "summary does not say scene=Town2: $out"
touch "$DATA_DIR/analytics.jsonl"
jq -s -e 'all(.[]; .event | startswith("level_") | not)' "$DATA_DIR/analytics.jsonl" >/dev/null ||
    fail "a level out of turn was reported:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"

"$TOWNHOLD" --headless --seconds 3 --level Atlantis --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json" \
    >/dev/null || fail "exit code $?"
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1"'
expect_report "$DATA_DIR/report.json" '[.errors[] | select(contains("Atlantis"))] | length == 1'
