# A play of Base killed outright (SIGKILL) at seeded moments around the save of the mined-out rock never
# leaves a profile that fails to load: the next play starts without error lines, with the rock off
# exactly when the newest save file it reads records it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

RANDOM=22
owning='{"ints": {"wpnskntck": 1}, "strings": {"wnssvksd0": "Pickaxe"}}'

# Seconds of wall clock until the rock's save file appears, on this machine under this load.
probe="$DATA_DIR/probe"
mkdir -p "$probe" && printf '%s\n' "$owning" >"$probe/settings.json"
start=$(date +%s%N)
"$TOWNHOLD" --headless --seconds 20 --level Base --data-dir "$probe" >/dev/null &
pid=$!
while ! compgen -G "$probe/Sa5_*_16_*.dat" >/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
saved_ms=$((($(date +%s%N) - start) / 1000000))
wait "$pid" || fail "probe run: exit code $?"
compgen -G "$probe/Sa5_*_16_*.dat" >/dev/null || fail "the probe run saved no mining file"

# Whether the newest file the save service reads holds the quarry's record.
newest_records_rock() {
    local folder=$1 report=$2 loaded
    loaded=$(jq -r '[.saves.channels[]? | select(.mask == 16) | .loaded][0] // empty' "$report")
    if jq -e '.saves != null' "$report" >/dev/null; then
        [[ -n "$loaded" && "$loaded" != null ]] && grep -q Quarryzns "$folder/$(basename "$loaded")"
        return
    fi
    # Without a saves section: files are read only once a save was recorded in the settings store.
    jq -e '.ints["PP_SS-N"] == 1' "$folder/settings.json" >/dev/null 2>&1 &&
        grep -lq Quarryzns "$folder"/Sa5_*_16_*.dat 2>/dev/null
}

for round in 1 2 3 4; do
    folder="$DATA_DIR/round$round"
    mkdir -p "$folder" && printf '%s\n' "$owning" >"$folder/settings.json"
    "$TOWNHOLD" --headless --seconds 20 --level Base --data-dir "$folder" >/dev/null 2>&1 &
    pid=$!
    if ((round <= 2)); then
        # Before the save, while the rock is being mined.
        delay_ms=$((saved_ms * (30 + RANDOM % 60) / 100))
        sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    else
        # Just after the file appears, while the save may still be recorded.
        while ! compgen -G "$folder/Sa5_*_16_*.dat" >/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 0.005; done
        delay_ms=$((RANDOM % 40))
        sleep "0.0$(printf '%02d' "$delay_ms")"
    fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    report="$folder/report.json"
    "$TOWNHOLD" --headless --seconds 1 --level Base --data-dir "$folder" --report "$report" >/dev/null ||
        fail "round $round (killed after ${delay_ms} ms): exit code $?"
    expect_report "$report" '.errors == []'
    if newest_records_rock "$folder" "$report"; then
        expect_report "$report" '.mining.nodes[] | select(.name == "RockByTheStart") | .active == false'
        expect_report "$report" '.mining.zones[] | select(.name == "Quarryzns") | .mined == [0]'
    else
        expect_report "$report" '.mining.nodes[] | select(.name == "RockByTheStart") | .active == true'
        expect_report "$report" '.mining.zones[] | select(.name == "Quarryzns") | .mined == []'
    fi
done
