# Base2 resumed at holding out on a profile without the rescue: the stage puts the survivor on the
# standing tower at once, the pen's zombies turn on the base, and the stage ends either when its time
# is up or two seconds after a once-a-second count finds two zombies or fewer left. The tower's rifle
# clears the rest: the last stage's kill quest over the pen completes, which finishes the level with its
# reward and its board, and the stored stage is gone.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"lstsgdk": 2}, "strings": {}}\n' >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 3 --level Base2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.script.stage == "HoldOut" and .quest.name == "Hold out"'
expect_report "$report" '.base.survivors[0] | .state == "OnWork" and .work == "TowerNorth"'
expect_report "$report" '.units[] | select(.name == "SurvivorMila") | .weapon == "Rifle" and .position[1] == 3'
expect_report "$report" '[.units[] | select(.name | test("^Zombie[A-C]$")) | .step] |
    all(. == "PursuePlayerAIStep" or . == "BrokeFenceAIStep")'

rm -f "$DATA_DIR/analytics.jsonl"
printf '{"ints": {"lstsgdk": 2}, "strings": {}}\n' >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 28 --level Base2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$report" '.errors == []'
held=$(jq -s '([.[] | select(.event == "stage_completed" and .stage == "HoldOut") | .realTime] | first) -
    ([.[] | select(.event == "stage_started" and .stage == "HoldOut") | .realTime] | first)' "$DATA_DIR/analytics.jsonl")
jq -en "$held | (. > 24.95 and . < 25.05) or (. >= 2.95 and . < 25 and ((. - 2) - ((. - 2) | round) | fabs) < 0.05)" \
    >/dev/null || fail "holding out lasted $held s"
expect_report "$report" '.script.stage == "ClearThePen" and .quest.name == "Zombies"'
expect_report "$report" '.quest.current == .quest.destination'
expect_report "$report" '.finish == {"finished": true, "boardShown": true} and .level.completed == 1'
expect_report "$report" '.currencies.Money == 300'
jq -e '.ints | has("lstsgdk") | not' "$DATA_DIR/settings.json" >/dev/null ||
    fail "the finished level left its stage stored: $(cat "$DATA_DIR/settings.json")"
