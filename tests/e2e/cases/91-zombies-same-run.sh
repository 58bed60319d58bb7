# The step graphs draw from the seeded random source only: two runs with one seed end in the same world.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

first="$DATA_DIR/first.json"
second="$DATA_DIR/second.json"
"$TOWNHOLD" --headless --seconds 12 --seed 7 --level Base2 --data-dir "$DATA_DIR/a" --report "$first" >/dev/null ||
    fail "exit code $?"
"$TOWNHOLD" --headless --seconds 12 --seed 7 --level Base2 --data-dir "$DATA_DIR/b" --report "$second" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$first" '.errors == []'
[ "$(jq -c '[.worldHash, [.units[] | select(.name | startswith("Zombie")) | .position, .step]]' "$first")" = \
    "$(jq -c '[.worldHash, [.units[] | select(.name | startswith("Zombie")) | .position, .step]]' "$second")" ] ||
    fail "two runs with one seed differ"
