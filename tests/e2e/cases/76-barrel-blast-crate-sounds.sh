# Town3's fuel barrel blast (about 40 s in) throws the burning crate beside it: the thrown crate
# knocks on the ground and walls, so more collision sounds play after the blast than before it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

before="$DATA_DIR/before.json"
after="$DATA_DIR/after.json"
"$TOWNHOLD" --headless --seconds 35 --level Town3 --data-dir "$DATA_DIR/a" --report "$before" >/dev/null ||
    fail "exit code $?"
"$TOWNHOLD" --headless --seconds 45 --level Town3 --data-dir "$DATA_DIR/b" --report "$after" >/dev/null ||
    fail "exit code $?"
expect_report "$after" '.errors == []'
expect_report "$after" '.fire[] | select(.name == "FuelBarrel1") | .active == false'
collisions_before=$(jq '.worldSounds.collisions' "$before")
expect_report "$after" ".worldSounds.collisions > $collisions_before"
expect_report "$after" ".worldSounds.played > .worldSounds.collisions"
