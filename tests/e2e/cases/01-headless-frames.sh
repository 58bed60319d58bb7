# A headless run of a fixed number of frames finishes cleanly and says so in one line.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

out=$("$TOWNHOLD" --headless --frames 60 --data-dir "$DATA_DIR") || fail "exit code $?"
[[ $(wc -l <<<"$out") -eq 1 ]] || fail "expected one summary line, got:"$'\n'"$out"
[[ " $out " == *" frames=60 "* ]] || fail "summary does not say frames=60: $out"
[[ " $out " == *" errors=0 "* ]] || fail "summary does not say errors=0: $out"
