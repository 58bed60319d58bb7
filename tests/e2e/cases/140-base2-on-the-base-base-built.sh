# Base2 plays on the base Base built: Base pays the camp on a profile and is left; a finished Base drops its
# stored stage, so the case drops it too. Base2 then starts at its own first stage with the camp standing,
# its fire lit and Base's money left; the player rescues the survivor and leaves while holding out. Played
# again, Base2 resumes at holding out with the camp and the rescue kept, and plays to its finish.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 22 --level Base --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/walk-to-camp.json" \
    --report "$report" >/dev/null || fail "Base run: exit code $?"
expect_report "$report" '.errors == [] and .currencies.Money == 70'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed'
jq '.ints |= del(.lstsgdk)' "$DATA_DIR/settings.json" >"$DATA_DIR/settings.next" &&
    mv "$DATA_DIR/settings.next" "$DATA_DIR/settings.json" || fail "settings.json is not readable"

"$TOWNHOLD" --headless --seconds 20 --level Base2 --data-dir "$DATA_DIR" \
    --input "$E2E_DIR/inputs/walk-to-survivor.json" --report "$report" >/dev/null || fail "first Base2 run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed and .active == false'
expect_report "$report" '.economy.campFires[] | select(.name == "CampFire") | .lit'
expect_report "$report" '.base.survivors[0] | .state == "OnWork" and .work == "TowerNorth"'
expect_report "$report" '.script.stage == "HoldOut" and .script.stored == 2 and .finish.finished == false'

"$TOWNHOLD" --headless --seconds 30 --level Base2 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second Base2 run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.buildZones[] | select(.name == "Campsrrbrz") | .completed and .active == false'
expect_report "$report" '.base.survivors[0] | .state == "OnWork" and .work == "TowerNorth"'
expect_report "$report" '.script.stage == "ClearThePen" and .quest.current == .quest.destination'
expect_report "$report" '.finish == {"finished": true, "boardShown": true} and .currencies.Money == 270'
jq -e '.ints | has("lstsgdk") | not' "$DATA_DIR/settings.json" >/dev/null ||
    fail "the finished level left its stage stored: $(cat "$DATA_DIR/settings.json")"
