# A windowed run (offscreen, no display needed) records what it was played with; the recording replays
# headless from the same fresh data and seed to the same world. The played drag rests for a second and
# goes on, and the recording holds no moves for the rest.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

played="$DATA_DIR/played.json"
cat >"$played" <<'JSON'
[
  {"time": 1.0, "kind": "down", "id": 0, "x": 0.3, "y": 0.5},
  {"time": 1.5, "kind": "move", "id": 0, "x": 0.4, "y": 0.3},
  {"time": 2.5, "kind": "move", "id": 0, "x": 0.4, "y": 0.3},
  {"time": 3.0, "kind": "up", "id": 0, "x": 0.2, "y": 0.6},
  {"time": 3.2, "kind": "key-down", "key": "space"},
  {"time": 3.3, "kind": "key-up", "key": "space"}
]
JSON
mkdir "$DATA_DIR/window" "$DATA_DIR/replay"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$TOWNHOLD" --frames 240 --seed 7 --input "$played" \
    --record-input "$DATA_DIR/recorded.json" --data-dir "$DATA_DIR/window" --report "$DATA_DIR/window.json" \
    >/dev/null || fail "the recording run: exit code $?"
expect_report "$DATA_DIR/window.json" '.errors == []'
jq -e 'length > 6 and ([.[] | select(.kind == "move" and .time > 1.52 and .time < 2.48)] | length) == 0' "$DATA_DIR/recorded.json" >/dev/null ||
    fail "the recording is not what was played:"$'\n'"$(cat "$DATA_DIR/recorded.json")"

"$TOWNHOLD" --headless --frames 240 --seed 7 --input "$DATA_DIR/recorded.json" --data-dir "$DATA_DIR/replay" \
    --report "$DATA_DIR/replay.json" >/dev/null || fail "the replay: exit code $?"
expect_report "$DATA_DIR/replay.json" '.errors == []'
window=$(jq -r .worldHash "$DATA_DIR/window.json")
replay=$(jq -r .worldHash "$DATA_DIR/replay.json")
[[ "$window" == "$replay" ]] || fail "the replay reached world $replay, the recorded run $window"

"$TOWNHOLD" --headless --record-input x.json >/dev/null 2>&1 && fail "a headless run cannot record"
true
