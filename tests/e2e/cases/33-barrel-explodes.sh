# Town3: the burning crate beside the first fuel barrel heats it until it explodes (about 40 s in):
# the barrel is gone and the blast throws the crate, while the barrel standing apart stays cold.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 45 --level Town3 --data-dir "$DATA_DIR" --report "$report" >/dev/null ||
    fail "exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.fire[] | select(.name == "FuelBarrel1") | .active == false'
expect_report "$report" '.fire[] | select(.name == "FuelBarrel2") | .active and .state == "Non"'
expect_report "$report" '.fire[] | select(.name == "BurningCrate") | ((.position[0] - 0.2) * (.position[0] - 0.2) + (.position[2] - 2.3) * (.position[2] - 2.3)) > 1.5'
