# With 20 wood and 5 metal stored, a new profile pays the workshop's zone (40 money, 10 wood and 5 metal),
# feeds the sawmill that appears its other 10 wood at the acceptor and collects the 10 metal it makes at
# the give-away.
# The next play starts with the sawmill built and empty, and the metal kept.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
printf '{"ints": {"PP_Wood": 20, "PP_Metal": 5}}\n' >"$DATA_DIR/settings.json"
"$TOWNHOLD" --headless --seconds 45 --level Base --data-dir "$DATA_DIR" --input "$E2E_DIR/inputs/feed-sawmill.json" \
    --report "$report" >/dev/null || fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.buildZones[] | select(.name == "Workshopsrrbrz") | .completed and .active == false'
expect_report "$report" '.economy.factories[] | select(.name == "Sawmillfct") | .active and .stocks == [0] and .pile == 0'
expect_report "$report" '.currencies.Money == 60 and .currencies.Wood == 0 and .currencies.Metal == 10'

"$TOWNHOLD" --headless --seconds 1 --level Base --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "second run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.economy.factories[] | select(.name == "Sawmillfct") | .active and .stocks == [0] and .pile == 0'
expect_report "$report" '.currencies.Metal == 10'
