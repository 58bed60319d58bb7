# A stored stage index resumes Town1 at that stage: the earlier stages (the intro among them) are
# completed once each, right after it starts, and never started.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 2}, "strings": {}}\n' >"$DATA_DIR/settings.json"
out=$("$TOWNHOLD" --headless --seconds 2 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json") ||
    fail "exit code $?: $out"
expect_report "$DATA_DIR/report.json" '.activeScene == "Town1" and .errors == []'
expect_report "$DATA_DIR/report.json" '.script.stage == "PickUpTheBat" and .script.number == 3 and .script.stored == 2'
for skipped in Intro WalkToTheCorner; do
    completed=$(jq -s --arg s "$skipped" '[.[] | select(.event == "stage_completed" and .stage == $s)] | length' \
        "$DATA_DIR/analytics.jsonl")
    [[ "$completed" == 1 ]] ||
        fail "$skipped was completed $completed times:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
    started=$(jq -s --arg s "$skipped" '[.[] | select(.event == "stage_started" and .stage == $s)] | length' \
        "$DATA_DIR/analytics.jsonl")
    [[ "$started" == 0 ]] || fail "$skipped was started:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
done
