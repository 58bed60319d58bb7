# Every stage of Town1 that watches units or counts kills, resumed at that stage, finds its bandits
# there (they are under the stage's roots): the watch waits and the level does not end by itself.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
for entry in 3:BeatTheGang 4:VanEscape 5:TownCleared; do
    index=${entry%%:*} stage=${entry#*:}
    printf '{"ints": {"lstsgdk": %d}, "strings": {}}\n' "$index" >"$DATA_DIR/settings.json"
    "$TOWNHOLD" --headless --seconds 1 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
        fail "$stage: exit code $?"
    expect_report "$report" ".errors == [] and .script.stage == \"$stage\""
    expect_report "$report" '.finish.finished == false'
    expect_report "$report" '[.units[] | select(.name | startswith("GangBandit")) | select(.alive)] | length == 4'
done
