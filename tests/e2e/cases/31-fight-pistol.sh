# A player who owns a pistol draws it at the start and shoots the bandit four units away without
# walking; the bandit further off stays out of the pistol's reach.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"wpnskntck": 1}, "strings": {"wnssvksd0": "Pistol"}}\n' >"$DATA_DIR/settings.json"
report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 6 --data-dir "$DATA_DIR" --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.player.weapon == "Pistol" and .player.health == .player.maxHealth'
expect_report "$report" '.units[] | select(.name == "Bandit1") | .alive == false and .handle == false'
expect_report "$report" '.units[] | select(.name == "Bandit2") | .alive == true and .handle == true'
