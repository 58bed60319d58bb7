#!/usr/bin/env bash
# A windowed run without a display: --screenshot writes a PNG of the asked size at the asked frame.
source "$(dirname "$0")/../lib.sh"
shot="$DATA_DIR/shot.png"
SDL_VIDEODRIVER=offscreen "$TOWNHOLD" --data-dir "$DATA_DIR" --window 320x200 --screenshot "$shot" --at 10 >"$DATA_DIR/out.txt" 2>&1 \
    || fail "the screenshot run failed: $(cat "$DATA_DIR/out.txt")"
[ -s "$shot" ] || fail "no screenshot was written"
signature=$(od -An -tx1 -N8 "$shot" | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || fail "not a PNG file: $signature"
size=$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 1 64 0 0 0 200" ] || fail "unexpected size bytes: $size"
grep -q "frames=10" "$DATA_DIR/out.txt" || fail "the summary does not say frames=10"
