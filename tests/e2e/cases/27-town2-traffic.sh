# The driving town's traffic around a player who stands still for 30 s: one to six cars, every one
# driven by the traffic brain, at least two of them under way, and no error line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
"$TOWNHOLD" --headless --seconds 30 --level Town2 --data-dir "$DATA_DIR" --report "$report" >/dev/null \
    || fail "exit code $?"
expect_report "$report" '.activeScene == "Town2" and .errors == []'
expect_report "$report" '.traffic.active >= 1 and .traffic.active <= 6'
expect_report "$report" '([.cars[] | select(.brain == "TrafficBrain")] | length) == .traffic.active'
expect_report "$report" '([.cars[] | select(.brain == "TrafficBrain" and .speed > 2)] | length) >= 2'
# Every traffic car is on the ring road (its lanes run 54 to 66 m out from the town's middle), not on a
# pavement or in a block.
expect_report "$report" '[.cars[] | select(.brain == "TrafficBrain") | .position | map(if . < 0 then -. else . end) |
    (.[0] >= 54 and .[0] <= 66) or (.[2] >= 54 and .[2] <= 66)] | all'
