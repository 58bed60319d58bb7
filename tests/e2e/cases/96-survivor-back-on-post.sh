# Base2 played again after the rescue: the survivor is on its post within the first second, without the
# walk or the climb; resumed at holding out, it shoots the zombies that come within its reach.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

printf '{"ints": {"SurvivorMilaSt": 1}, "strings": {"SurvivorMilaWork": "TowerNorth"}}\n' >"$DATA_DIR/settings.json"
first="$DATA_DIR/first.json"
"$TOWNHOLD" --headless --seconds 1 --level Base2 --data-dir "$DATA_DIR" --report "$first" >/dev/null ||
    fail "exit code $?"
expect_report "$first" '.errors == []'
expect_report "$first" '.base.survivors[0].state == "OnWork" and .base.survivors[0].work == "TowerNorth"'
expect_report "$first" '.units[] | select(.name == "SurvivorMila") |
    .weapon == "Rifle" and .step == "TowerGuardianAIState" and .position[1] == 3'

later="$DATA_DIR/later.json"
jq '.ints.lstsgdk = 2' "$DATA_DIR/settings.json" >"$DATA_DIR/settings.next" &&
    mv "$DATA_DIR/settings.next" "$DATA_DIR/settings.json" || fail "settings.json is not readable"
"$TOWNHOLD" --headless --seconds 20 --level Base2 --data-dir "$DATA_DIR" --report "$later" >/dev/null ||
    fail "exit code $?"
expect_report "$later" '.errors == []'
expect_report "$later" '[.units[] | select(.name | startswith("Zombie")) | select(.health < .maxHealth)] | length > 0'
# Whatever stands within the post's reach at the end has been shot at.
expect_report "$later" '[.units[] | select(.name | startswith("Zombie")) |
    select(.position | (.[0] + 11.5) * (.[0] + 11.5) + (.[1] - 3) * (.[1] - 3) + (.[2] - 4) * (.[2] - 4) < 100) |
    .health < .maxHealth] | all'
