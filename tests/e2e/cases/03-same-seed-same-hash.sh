# The same seed and the same input give the same world.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

input="$E2E_DIR/inputs/taps.json"
for run in first second; do
    "$TOWNHOLD" --headless --frames 120 --seed 1234 --input "$input" --data-dir "$DATA_DIR" \
        --report "$DATA_DIR/$run.json" >/dev/null || fail "$run run: exit code $?"
    # A rejected input file would make the comparison say nothing.
    expect_report "$DATA_DIR/$run.json" '.errors == []'
done
first=$(jq -r .worldHash "$DATA_DIR/first.json")
second=$(jq -r .worldHash "$DATA_DIR/second.json")
[[ "$first" == "$second" ]] || fail "world hashes differ: $first vs $second"
