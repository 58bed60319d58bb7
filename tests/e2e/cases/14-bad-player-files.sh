# Player files that are damaged, huge or not files at all never stop or stall a start, and never
# cost the progress they hold.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

settings="$DATA_DIR/settings.json"
start() {  # the case's name; fails unless the start reaches the first level and writes its report
    rm -f "$DATA_DIR/analytics.jsonl" "$DATA_DIR/report.json"
    out=$(timeout 60 "$TOWNHOLD" --headless --seconds 3 --data-dir "$DATA_DIR" --report "$DATA_DIR/report.json" \
        2>/dev/null) || fail "$1: exit code $?"
    [[ " $out " =~ \ scene=(Town1|Chat1|Town2|Town3|Base|Base2)\  ]] || fail "$1: no level was played: $out"
}

# A FIFO or a folder in the settings file's place is left as it is, and the game runs on defaults.
mkfifo "$settings"
start "FIFO"
[[ -p "$settings" ]] || fail "FIFO: the FIFO was replaced"
expect_report "$DATA_DIR/report.json" '[.errors[] | select(contains("not a regular file"))] | length == 1'
rm "$settings"
mkdir -p "$settings/inside"
start "folder"
[[ -d "$settings/inside" ]] || fail "folder: the folder was replaced"
rm -r "$settings"

# Counts at the int maximum: the level number does not wrap and the stored values stay.
printf '{"ints": {"PP_CLDNX": 2147483647, "wpnskntck": 2147483647, "wnslvlvsd0": 1}, "strings": {"wnssvksd0": "Fists"}}\n' \
    >"$settings"
start "huge counts"
jq -se 'any(.[]; .event == "level_started" and .number == 2147483647)' "$DATA_DIR/analytics.jsonl" >/dev/null ||
    fail "huge counts: wrong level number:"$'\n'"$(cat "$DATA_DIR/analytics.jsonl")"
jq -e '.ints.PP_CLDNX == 2147483647 and .ints.wpnskntck == 2147483647' "$settings" >/dev/null ||
    fail "huge counts: the stored counts changed: $(cat "$settings")"

# A file over the size limit is set aside as damaged, next to earlier damaged files, not over them.
echo broken >"$settings"
start "broken"
head -c 2000000 /dev/zero | tr '\0' '[' >"$settings"
start "oversized"
[[ $(stat -c %s "$DATA_DIR/settings.json.corrupt") -eq 2000000 ]] || fail "oversized: not set aside"
[[ $(cat "$DATA_DIR/settings.json.corrupt.1") == broken ]] || fail "oversized: the earlier evidence is gone"

# A temporary of a save cut short by a kill is removed by the next start.
echo '{"ints": {' >"$DATA_DIR/.settings.json.tmp-999999999-0"
start "stale temporary"
[[ ! -e "$DATA_DIR/.settings.json.tmp-999999999-0" ]] || fail "stale temporary: still there"
