# Chat1 as the player meets it after Town1: the caller's messages arrive, the player taps a reply in
# each choice (the silent one in the second), and a moment after the last message the level counts as
# completed and Town2 loads. A chat level never offers the rate prompt, even late in the game.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
input="$DATA_DIR/taps.json"
printf '{"ints": {"PP_CLDNX": 7}, "strings": {}}\n' >"$DATA_DIR/settings.json"
cp "$DATA_DIR/settings.json" "$DATA_DIR/settings.start"
echo '[]' >"$input"

# Each run starts afresh from the same stored count and seed, with one more tap than the last.
run() {
    cp "$DATA_DIR/settings.start" "$DATA_DIR/settings.json"
    rm -f "$DATA_DIR/analytics.jsonl"
    "$TOWNHOLD" --headless --seconds "$1" --input "$input" --data-dir "$DATA_DIR" --report "$report" \
        >/dev/null || fail "run of $1 s: exit code $?"
}
# Taps reply number $2 (1-based) where the report shows it, at game second $1.
tap_choice() {
    local at=$1 number=$2
    jq -e ".chat.choices | length == 2" "$report" >/dev/null || fail "expected two replies:"$'\n'"$(jq .chat "$report")"
    jq --argjson at "$at" --slurpfile r "$report" --argjson n "$number" \
        '. + [{time: $at, kind: "down", id: 0} + $r[0].chat.choices[$n - 1].tap, {time: ($at + 0.1), kind: "up", id: 0}]' \
        "$input" >"$input.new" && mv "$input.new" "$input"
}

run 3
expect_report "$report" '.activeScene == "Chat1" and .errors == []'
expect_report "$report" '.chat.ended == false and (.chat.messages | map(.player)) == [false]'
expect_report "$report" '.chat.choices[0].text == "Thanks! What'"'"'s next?"'
tap_choice 3.0 1

run 8
expect_report "$report" '.activeScene == "Chat1" and .errors == []'
expect_report "$report" '(.chat.messages | map(.player)) == [false, true, false]'
expect_report "$report" '.chat.messages[1].text == "Thanks! What'"'"'s next?"'
expect_report "$report" '.chat.choices | map(.text) == ["On my way!", ""]'
tap_choice 8.0 2

run 10
expect_report "$report" '.activeScene == "Chat1" and .errors == []'
expect_report "$report" '.chat.ended and (.chat.messages | map(.player)) == [false, true, false, false]'
expect_report "$report" '.level.completed == 7'

run 16
expect_report "$report" '.activeScene == "Town2" and .errors == [] and .level.completed == 8'
jq -e '.ints.PP_CLDNX == 8' "$DATA_DIR/settings.json" >/dev/null || fail "the stored count did not rise"
jq -e '.ints["TavrelKit.RateAppPopupShown"] == null' "$DATA_DIR/settings.json" >/dev/null ||
    fail "the chat level offered the rate prompt:"$'\n'"$(cat "$DATA_DIR/settings.json")"
jq -s -e 'any(.[]; .event == "level_started" and .level == "Town2")' "$DATA_DIR/analytics.jsonl" >/dev/null ||
    fail "Town2's start is not in the analytics log:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"

