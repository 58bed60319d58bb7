# The autoplayer plays by what the game shows and nothing else: two runs of Town1 from fresh data with
# the same seed play the same game, into the gang's fight.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

for run in first second; do
    "$TOWNHOLD" --headless --autoplay --seconds 16 --seed 77 --data-dir "$DATA_DIR/$run" \
        --report "$DATA_DIR/$run.json" >/dev/null || fail "$run run: exit code $?"
    expect_report "$DATA_DIR/$run.json" '.errors == [] and .script.stage == "BeatTheGang"'
done
first=$(jq -c '[.worldHash, .player.position]' "$DATA_DIR/first.json")
second=$(jq -c '[.worldHash, .player.position]' "$DATA_DIR/second.json")
[[ "$first" == "$second" ]] || fail "the runs differ: $first vs $second"
