# Helpers the cases source: `source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"`.
set -u

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "$*" >&2
    exit 1
}

# Checks a jq condition on a report file and shows the report when it does not hold.
expect_report() {
    local report=$1 condition=$2
    [[ -f "$report" ]] || fail "no report was written at $report"
    jq -e "$condition" "$report" >/dev/null || fail "report does not satisfy: $condition"$'\n'"$(cat "$report")"
}
