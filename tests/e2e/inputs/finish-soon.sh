# Sourced by the finish cases: a copy of the game's content in $DATA_DIR/content whose Town1 ends one
# second in, through an animation event on the level's own finish (150 money, the card board).
make_finish_soon_content() {
    local root=$E2E_DIR/../../content content=$DATA_DIR/content
    cp -r "$root" "$content" || fail "cannot copy the content"
    mkdir -p "$content/e2e"
    cat >"$content/e2e/FinishSoonClip.json" <<'JSON'
{"type": "AnimationClip", "length": 2, "loop": false, "events": [{"time": 1, "function": "FinishGame"}]}
JSON
    cat >"$content/e2e/FinishSoon.json" <<'JSON'
{"type": "AnimatorController", "layers": [{"name": "Base", "states": [{"name": "Run", "clip": "e2e/FinishSoonClip"}]}]}
JSON
    jq '(.objects[] | select(.name == "LevelFinish")) |= (
            .components[0].finishBoardData.RewardValue = 150 |
            .components += [{"type": "Animator", "Controller": "e2e/FinishSoon"}])' \
        "$root/scenes/Town1.json" >"$content/scenes/Town1.json" || fail "cannot write the level"
}
