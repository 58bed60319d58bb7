# Base2 with nobody near the pen: the zombies wander on their step graphs behind its fences, the axe boss
# sleeps until the end of holding out wakes it, and the player at the start is left alone.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Base2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.units[] | select(.name | test("^Zombie[A-C]$"))] | length == 3'
expect_report "$report" '[.units[] | select(.name | test("^Zombie[A-C]$")) | .step] |
    all(. == "RandomWalkingAIStep" or . == "BrokeFenceAIStep")'
expect_report "$report" '.units[] | select(.name == "ZombieBoss") | .step == "IdleAIStep"'
expect_report "$report" '.units[] | select(.name == "Player") | .step == null'
expect_report "$report" '[.economy.structures[] | select(.name | startswith("FencePen")) | .health > 0] | all'
expect_report "$report" '[.units[] | select(.name | startswith("Zombie")) | .position[2] > 12.5] | all'
expect_report "$report" '.player.health == 100'
