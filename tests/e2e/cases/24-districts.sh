# Town1's districts for the town's walkers: at least two, each with a crossing linked to a neighbour,
# one crossing left without a partner in reach, hiding spots in every district (free ones never more
# than all), the navigation mesh built, brains counted and named per unit, and no error line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 15 --level Town1 --data-dir "$DATA_DIR" --report "$report" >/dev/null \
    || fail "exit code $?"
expect_report "$report" '.activeScene == "Town1" and .errors == []'
expect_report "$report" '(.districts | length) >= 2'
expect_report "$report" 'all(.districts[]; .linkedCrossings >= 1)'
expect_report "$report" '([.districts[] | .crossings - .linkedCrossings] | add) >= 1'
expect_report "$report" 'all(.districts[]; .hidingSpots > 0 and .freeSpots <= .hidingSpots)'
expect_report "$report" '.navigation.built == true'
expect_report "$report" '(.ai.brains | type) == "number" and all(.units[]; has("brain") and has("action"))'
