# Town1's citizens live their day: in a minute with the player standing at the start, the citizen placed
# beside the bench walks over and sits, and the bench counts its uses. In a second run the player beats
# the bandit east of the start to death; the citizen near the bench hears it and runs from the killer,
# while those farther off run to hide.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 60 --level Town1 --data-dir "$DATA_DIR" --report "$report" >/dev/null \
    || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '.citizens.count >= 1 and .citizens.count <= 15'
expect_report "$report" 'any(.interactionPoints[]; .kind == "UnitSitPoint" and .uses >= 1)'

killing="$DATA_DIR/killing.json"
"$TOWNHOLD" --headless --seconds 11 --level Town1 --input "$E2E_DIR/inputs/stick-walk.json" \
    --data-dir "$DATA_DIR" --report "$killing" >/dev/null || fail "exit code $?"
expect_report "$killing" '.errors == [] and .deaths.ragdolls >= 1'
expect_report "$killing" '.units[] | select(.name == "Bandit1") | .alive == false'
expect_report "$killing" '.units[] | select(.name == "Citizen1") | .action == "Citizen-FleeKiller"'
expect_report "$killing" 'any(.units[]; .action == "Citizen-RunToHide" or .action == "Citizen-StayHidden")'
