# checks_lib.sh - what the package's script tests share. Sourced, not run:
#
#   source "$(dirname "$0")/checks_lib.sh"
#   require_tools dpkg-deb lintian   # exit 77 when one is missing (exit 1 under CI=true)
#   [[ ... ]] || fail "what is wrong"   # counted; the checks go on
#   finish "what passed"                # exit 1 after any failure, else 0

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            if [[ "${CI:-}" == true ]]; then
                echo "FAIL: $tool is not installed"
                exit 1
            fi
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

finish() {
    ((failures == 0)) || exit 1
    echo "passed: $*"
    exit 0
}
