# Town2's police chase a killer: the player turns the citizens against itself with the team switch and
# beats the passer-by at the kerb beside the start to death while the policeman on the corner looks on;
# the policeman's action becomes the pursuit of the wanted player, police and citizens walk the town's
# lanes from its population, and no error line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 20 --level Town2 --input "$E2E_DIR/inputs/turn-on-citizens.json" \
    --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.activeScene == "Town2" and .errors == []'
expect_report "$report" '.hud.teamSwitch.allies == false'
expect_report "$report" '.units[] | select(.name == "CitizenAtTheKerb") | .alive == false'
expect_report "$report" 'any(.units[]; .brain == "Police" and .action == "Police-Pursue")'
expect_report "$report" '.citizens.spawned >= 1 and .citizens.count >= 1'
expect_report "$report" 'any(.units[]; .alive and .brain == "Citizen")'
