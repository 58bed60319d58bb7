# The stored count of completed levels picks the level modulo the sequence (Town1, Chat1, Town2, Town3,
# Base, Base2), and the level's analytics number is that count plus one.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

for case in "0 Town1" "1 Chat1" "2 Town2" "3 Town3" "4 Base" "5 Base2" "6 Town1" "7 Chat1"; do
    read -r completed level <<<"$case"
    rm -f "$DATA_DIR/analytics.jsonl"
    printf '{"ints": {"PP_CLDNX": %d}, "strings": {}}\n' "$completed" >"$DATA_DIR/settings.json"
    out=$("$TOWNHOLD" --headless --seconds 3 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json") ||
        fail "completed=$completed: exit code $?"
    [[ " $out " == *" scene=$level "* ]] || fail "completed=$completed: expected scene=$level: $out"
    expect_report "$DATA_DIR/report.json" ".level.completed == $completed"
    jq -s -e "any(.[]; .event == \"level_started\" and .level == \"$level\" and .number == $((completed + 1)))" \
        "$DATA_DIR/analytics.jsonl" >/dev/null || fail "completed=$completed: wrong level start:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
    jq -e ".ints.PP_CLDNX == $completed" "$DATA_DIR/settings.json" >/dev/null ||
        fail "completed=$completed: a launch changed the stored count"
done
