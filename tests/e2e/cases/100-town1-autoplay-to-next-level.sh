# A new player's Town1 from fresh data, played by the autoplayer through touches only: the intro, the
# corner, the bat, the gang and its van, the card board and its next button. The run ends once Chat1
# has loaded; the reward is paid, the level counts as completed, and the level's stored stage is gone.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
analytics="$DATA_DIR/analytics.jsonl"
out=$("$TOWNHOLD" --headless --autoplay --seconds 150 --data-dir "$DATA_DIR" --report "$report") ||
    fail "exit code $?: $out"
[[ " $out " == *" errors=0 "* ]] || fail "the run logged errors: $out"
expect_report "$report" '.errors == []'
expect_report "$report" '.activeScene == "Chat1" and .level == {"completed": 1, "current": "Chat1"}'
# 100 to start with, 150 for the board, and whatever the bandits dropped.
expect_report "$report" '.currencies.Money >= 250'
if jq -e '.ints | has("lstsgdk")' "$DATA_DIR/settings.json" >/dev/null; then
    fail "the finished level left its stage behind:"$'\n'"$(cat "$DATA_DIR/settings.json")"
fi
# Every stage was played, in order, and each one ended.
started=$(jq -s -c '[.[] | select(.event == "stage_started") | .stage]' "$analytics")
expected='["Intro","WalkToTheCorner","PickUpTheBat","BeatTheGang","VanEscape","TownCleared"]'
[[ "$started" == "$expected" ]] || fail "stages started: $started"$'\n'"$(cat "$analytics")"
for stage in Intro WalkToTheCorner PickUpTheBat BeatTheGang VanEscape; do
    jq -s -e --arg s "$stage" 'any(.[]; .event == "stage_completed" and .stage == $s)' "$analytics" \
        >/dev/null || fail "no completion of $stage:"$'\n'"$(cat "$analytics")"
done
