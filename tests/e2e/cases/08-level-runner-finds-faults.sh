# The level runner itself: a level folder whose run ends wrong in any one way fails, and one that ends
# right passes. A stand-in binary writes a prepared report and analytics log, so no game is played.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

fake="$DATA_DIR/fake-townhold"
cat >"$fake" <<'EOF'
#!/usr/bin/env bash
# Takes the game's flags; its one plain argument is a folder with the report and log to hand back.
while [[ $# -gt 0 ]]; do
    case $1 in
    --data-dir) data=$2; shift 2 ;;
    --report) report=$2; shift 2 ;;
    --seed | --seconds) shift 2 ;;
    --*) shift ;;
    *) canned=$1; shift ;;
    esac
done
[[ -f "$canned/sleep" ]] && exec sleep "$(cat "$canned/sleep")"
cp "$canned/report.json" "$report"
jq -c '.[]' "$canned/log.json" >>"$data/analytics.jsonl"
EOF
chmod +x "$fake"
mkdir -p "$DATA_DIR/no-cases"

# Chat1 after Town1, ended right: the chat over, Town2 loaded at its first stage, two levels done.
chat_report='{"errors": [], "activeScene": "Town2", "level": {"completed": 2, "current": "Town2"},
  "levelEnd": {"scene": "Chat1", "finished": false, "boardShown": false, "chatEnded": true},
  "currencies": {"Money": 266}, "worldHash": "00c0ffee00c0ffee", "gameSeconds": 11.7, "frames": 703}'
chat_log='[{"event": "level_started", "level": "Chat1"}, {"event": "level_completed", "level": "Chat1"},
  {"event": "level_started", "level": "Town2"}, {"event": "stage_started", "stage": "ArriveInTown", "number": 1}]'
chat_run='{"seconds": 40, "seed": 1, "timeout": 20, "args": ["end"], "expect": [".currencies.Money == 266"]}'
# Town1 from fresh data, ended right: its board shown, Chat1 started.
town_report='{"errors": [], "activeScene": "Chat1", "level": {"completed": 1, "current": "Chat1"},
  "levelEnd": {"scene": "Town1", "finished": true, "boardShown": true, "chatEnded": null},
  "worldHash": "0123456789abcdef", "gameSeconds": 47, "frames": 2842}'
town_log='[{"event": "level_started", "level": "Town1"}, {"event": "stage_started", "stage": "Intro", "number": 1},
  {"event": "level_completed", "level": "Town1"}, {"event": "level_started", "level": "Chat1"}]'
town_run='{"seconds": 150, "seed": 1, "timeout": 20, "args": ["end"]}'

# Makes the level folder $1 (named after its scene) of a run file and one canned ending, each changed
# by its jq filter: level.json, the report, the log. Chat1's folder holds the data Town1 leaves.
make_level() {
    local dir=$1 run=$2 report=$3 log=$4 run_filter=$5 report_filter=$6 log_filter=$7
    rm -rf "$dir"
    mkdir -p "$dir/end"
    jq "$run_filter" <<<"$run" >"$dir/level.json"
    jq "$report_filter" <<<"$report" >"$dir/end/report.json"
    jq "$log_filter" <<<"$log" >"$dir/end/log.json"
    if [[ $(basename "$dir") == Chat1 ]]; then
        mkdir -p "$dir/data"
        echo '{"ints": {"PP_CLDNX": 1, "PP_Money": 266}, "strings": {}}' >"$dir/data/settings.json"
    fi
}

# Runs the runner on the one level folder under $DATA_DIR/levels; $1 is PASS or FAIL, $2 what the
# output must say.
expect_verdict() {
    local verdict=$1 says=$2 out
    out=$(TOWNHOLD_E2E_CASES="$DATA_DIR/no-cases" TOWNHOLD_E2E_LEVELS="$DATA_DIR/levels" \
        "$E2E_DIR/run" "$fake" --jobs 1 --hashes "$DATA_DIR/hashes" 2>&1)
    [[ $out == *"$verdict level:"* && $out == *"$says"* ]] ||
        fail "expected $verdict saying '$says' for $(ls "$DATA_DIR/levels"):"$'\n'"$out"
}

levels="$DATA_DIR/levels"
# name | report filter | log filter | run filter | what the failure says
faults=(
    'right|.|.|.|PASS'
    'next level|.activeScene = "Town3"|.|.|the next level'
    'error line|.errors = ["[Data] x.json: broken"]|.|.|.errors == []'
    'count not raised|.level.completed = 1|.|.|the count of completed levels'
    'chat not ended|.levelEnd.chatEnded = false|.|.|Chat1'"'"'s end'
    'other level ended|.levelEnd.scene = "Town1"|.|.|the level that ended'
    'no level ended|del(.levelEnd)|.|.|Chat1'"'"'s end'
    'no completion logged|.|map(select(.event != "level_completed"))|.|no completion of Chat1'
    'stored stage carried over|.|.[3].number = 4|.|and its first stage'
    'own expect|.currencies.Money = 0|.|.|.currencies.Money == 266'
    'no timeout|.|.|del(.timeout)|needs seconds, seed and timeout'
)
for row in "${faults[@]}"; do
    IFS='|' read -r name report_filter log_filter run_filter says <<<"$row"
    make_level "$levels/Chat1" "$chat_run" "$chat_report" "$chat_log" "$run_filter" "$report_filter" "$log_filter"
    if [[ $name == right ]]; then
        expect_verdict PASS "$says"
        [[ $(cat "$DATA_DIR/hashes/Chat1") == 00c0ffee00c0ffee ]] || fail "the world hash was not kept"
    else
        expect_verdict FAIL "$says"
    fi
done

# A run past its own time limit.
make_level "$levels/Chat1" "$chat_run" "$chat_report" "$chat_log" '.timeout = 1' . .
echo 5 >"$levels/Chat1/end/sleep"
expect_verdict FAIL "timed out after 1s"

# An in-game level: its board must have been shown, and the chat level after it started.
rm -rf "$levels/Chat1"
make_level "$levels/Town1" "$town_run" "$town_report" "$town_log" . . .
expect_verdict PASS "PASS level:Town1"
make_level "$levels/Town1" "$town_run" "$town_report" "$town_log" . '.levelEnd.boardShown = false' .
expect_verdict FAIL "Town1's end"
make_level "$levels/Town1" "$town_run" "$town_report" "$town_log" . . 'del(.[3])'
expect_verdict FAIL "followed by the start of Chat1"

# Two runs on one data folder: the first stops midway and must log no error lines; only the second
# gets the end checks.
make_level "$levels/Town1" "$town_run" "$town_report" "$town_log" '.midway = true | .args = ["midway"]' . .
mkdir -p "$levels/Town1/midway"
jq '.activeScene = "Town1" | del(.levelEnd)' <<<"$town_report" >"$levels/Town1/midway/report.json"
echo '[]' >"$levels/Town1/midway/log.json"
echo "$town_run" >"$levels/Town1/resume.json"
expect_verdict PASS "PASS level:Town1"
[[ -f "$DATA_DIR/hashes/Town1" && -f "$DATA_DIR/hashes/Town1.resume" ]] || fail "a run's world hash was not kept"
jq '.errors = ["[Save] lost"]' <<<"$town_report" >"$levels/Town1/midway/report.json"
expect_verdict FAIL "level.json: the report does not satisfy: .errors == []"
jq 'del(.midway)' <<<"$town_run" >"$levels/Town1/level.json"
expect_verdict FAIL 'set "midway": true'

# The other build's replay: the same hashes pass, a different one fails.
make_level "$levels/Town1" "$town_run" "$town_report" "$town_log" . . .
expect_verdict PASS "PASS level:Town1"
TOWNHOLD_E2E_LEVELS="$levels" "$E2E_DIR/levels/same-hash" "$DATA_DIR/hashes" "$fake" >/dev/null ||
    fail "the same world hash was reported as different"
echo 1111111111111111 >"$DATA_DIR/hashes/Town1"
out=$(TOWNHOLD_E2E_LEVELS="$levels" "$E2E_DIR/levels/same-hash" "$DATA_DIR/hashes" "$fake" 2>&1) &&
    fail "a different world hash passed:"$'\n'"$out"
[[ $out == *"DIFFERENT level:Town1"* ]] || fail "same-hash did not name the level:"$'\n'"$out"
