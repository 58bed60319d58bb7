# Town3 after the first three levels, played by the autoplayer through touches only: the intro, the
# launcher, the robbers with their money bags, the hostages and the card board with its next button.
# The run ends once Base has loaded; the reward and the dropped money are paid, the level counts as
# completed, and the level's stored stage is gone.
# timeout: 300
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

report="$DATA_DIR/report.json"
analytics="$DATA_DIR/analytics.jsonl"
printf '{"ints": {"PP_CLDNX": 3}, "strings": {}}\n' >"$DATA_DIR/settings.json"
out=$("$TOWNHOLD" --headless --autoplay --seconds 150 --data-dir "$DATA_DIR" --report "$report") ||
    fail "exit code $?: $out"
[[ " $out " == *" errors=0 "* ]] || fail "the run logged errors: $out"
expect_report "$report" '.errors == []'
expect_report "$report" '.activeScene == "Base" and .level == {"completed": 4, "current": "Base"}'
# 100 to start with, 200 for the board, and at least one robber's bag of money.
expect_report "$report" '.currencies.Money > 300'
if jq -e '.ints | has("lstsgdk")' "$DATA_DIR/settings.json" >/dev/null; then
    fail "the finished level left its stage behind:"$'\n'"$(cat "$DATA_DIR/settings.json")"
fi
# Every stage was played in order and each one ended; the board completed the level, then Base started
# at its own first stage (Town3's stage did not carry over).
events=$(jq -s -c '[.[] | select(.event | test("^(stage|level)_")) | [.event, (.stage // .level)]]' "$analytics")
expected='[["level_started","Town3"],["stage_started","Intro"],["stage_completed","Intro"],'
expected+='["stage_started","TakeTheLauncher"],["stage_completed","TakeTheLauncher"],'
expected+='["stage_started","StopTheRobbers"],["stage_completed","StopTheRobbers"],'
expected+='["stage_started","FreeTheHostages"],["stage_completed","FreeTheHostages"],'
expected+='["stage_started","HostagesFreed"],["level_completed","Town3"],["stage_completed","HostagesFreed"],'
expected+='["level_started","Base"],["stage_started","BuildTheCamp"]'
[[ "$events" == "$expected"* ]] || fail "events: $events"

# Resumed at the hostages with a short walk west to them: freeing them ends the level, the reward is
# paid and the card board shows, waiting for its next button.
rm -rf "$DATA_DIR/resumed" && mkdir "$DATA_DIR/resumed"
cat >"$DATA_DIR/resumed/walk-to-hostages.json" <<'JSON'
[
  {"time": 3.0, "kind": "down", "id": 0, "x": 0.50, "y": 0.60},
  {"time": 3.1, "kind": "move", "id": 0, "x": 0.28, "y": 0.80},
  {"time": 7.5, "kind": "up", "id": 0}
]
JSON
printf '{"ints": {"PP_CLDNX": 3, "lstsgdk": 3}, "strings": {}}\n' >"$DATA_DIR/resumed/settings.json"
"$TOWNHOLD" --headless --seconds 16 --input "$DATA_DIR/resumed/walk-to-hostages.json" --data-dir "$DATA_DIR/resumed" \
    --report "$report" >/dev/null || fail "resumed run: exit code $?"
expect_report "$report" '.errors == []'
expect_report "$report" '.quest == {"name": "Hostages", "current": 1, "destination": 1}'
expect_report "$report" '.finish == {"finished": true, "boardShown": true}'
expect_report "$report" '.level == {"completed": 4, "current": "Town3"} and .currencies.Money == 300'
expect_report "$report" '.script.stage == "HostagesFreed" and .script.stored == null'
