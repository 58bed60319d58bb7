# The player walks up to the zombies' pen: they chase it to the fence and hit it across the fence.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Base2 --input "$E2E_DIR/inputs/walk-to-zombies.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '[.units[] | select(.name | startswith("Zombie")) | .step] | any(. == "PursuePlayerAIStep")'
expect_report "$report" '.player.health < 100'
