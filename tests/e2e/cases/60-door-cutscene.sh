# Town1's shed west of the start: the player walks west on the stick until it stands by the shed's door,
# whose world button then shows. Tapping the button (where the report puts it) plays the door cutscene:
# the stick is off and the player is taken into the shed; once the cutscene is over the stick is on again
# and the button is not offered a second time.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

walk="$E2E_DIR/inputs/walk-to-shed.json"
# Each run starts from a fresh store: the walk passes a respawn zone, which a shared store would keep.
run() {
    local seconds=$1 input=$2 report=$3
    local store
    store=$(mktemp -d "$DATA_DIR/store.XXXX")
    "$TOWNHOLD" --headless --seconds "$seconds" --level Town1 --input "$input" --data-dir "$store" \
        --report "$report" >/dev/null || fail "exit code $?"
}

before="$DATA_DIR/before.json"
run 11 "$walk" "$before"
expect_report "$before" '.errors == [] and .stick.active == true'
expect_report "$before" '[.worldButtons[] | select(.owner == "DoorZone")] | length == 1'
expect_report "$before" '.worldButtons[0].screen | .[0] > 0 and .[0] < 1 and .[1] > 0 and .[1] < 1'

tap="$DATA_DIR/tap.json"
jq --argjson at "$(jq -c '[.worldButtons[] | select(.owner == "DoorZone")][0].screen' "$before")" \
    '. + [{"time": 11.5, "kind": "down", "id": 0, "x": $at[0], "y": $at[1]},
          {"time": 11.55, "kind": "up", "id": 0}]' "$walk" >"$tap" || fail "could not write the tap input"

during="$DATA_DIR/during.json"
run 13 "$tap" "$during"
expect_report "$during" '.errors == [] and .stick.active == false'
expect_report "$during" 'any(.cutscenes[]; .name == "DoorDirector" and .playing)'
expect_report "$during" 'any(.interactionPoints[]; .name == "DoorSpot" and .busy and .uses == 1)'
expect_report "$during" '.worldButtons == []'

after="$DATA_DIR/after.json"
run 19 "$tap" "$after"
expect_report "$after" '.errors == [] and .stick.active == true'
expect_report "$after" 'any(.cutscenes[]; .name == "DoorDirector" and (.playing | not))'
expect_report "$after" 'any(.interactionPoints[]; .name == "DoorSpot" and (.busy | not) and .uses == 1)'
expect_report "$after" '.worldButtons == [] and .player.health > 0'
expect_report "$after" '(.player.position[0] + 11.4 | fabs) < 1.5 and (.player.position[2] + 0.5 | fabs) < 1.5'
