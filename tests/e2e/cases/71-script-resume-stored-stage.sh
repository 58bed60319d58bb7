# A stored stage index resumes Town1 at that stage: the earlier stage is completed once, right after it
# starts, and never started.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 1}, "strings": {}}\n' >"$DATA_DIR/settings.json"
out=$("$TOWNHOLD" --headless --seconds 2 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json") ||
    fail "exit code $?: $out"
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1" and .errors == []'
expect_report "$DATA_DIR/report.json" '.script.stage == "BeatTheBandits" and .script.number == 2 and .script.stored == 1'
completed=$(jq -s '[.[] | select(.event == "stage_completed" and .stage == "WalkToTheCorner")] | length' \
    "$DATA_DIR/analytics.jsonl")
[[ "$completed" == 1 ]] || fail "the skipped stage was completed $completed times:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
started=$(jq -s '[.[] | select(.event == "stage_started" and .stage == "WalkToTheCorner")] | length' \
    "$DATA_DIR/analytics.jsonl")
[[ "$started" == 0 ]] || fail "the skipped stage was started:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
