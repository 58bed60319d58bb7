# A bad command line is refused with exit code 2 and a message naming the problem.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

check_refused() {
    local expected=$1
    shift
    local err status
    err=$("$TOWNHOLD" "$@" --data-dir "$DATA_DIR" 2>&1 >/dev/null)
    status=$?
    [[ $status -eq 2 ]] || fail "'$*' exited $status, expected 2"
    [[ "$err" == *"$expected"* ]] || fail "'$*' did not mention '$expected':"$'\n'"$err"
    [[ "$err" == *"usage:"* ]] || fail "'$*' printed no usage text"
}

check_refused "--no-such-flag" --headless --no-such-flag
check_refused "--frames" --headless --frames ten
check_refused "--seed" --headless --frames 1 --seed -1
check_refused "--window" --headless --frames 1 --window 1280
