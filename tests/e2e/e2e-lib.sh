# Shared by the end-to-end scripts: a fresh home for the run, the real X
# server that xvfb-run started, and the checks.
#
#   . e2e-lib.sh      sets WORK (removed at exit), HOME, XDG_*, failures

set -euo pipefail
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_CACHE_HOME=$WORK/home/.cache LC_ALL=C.UTF-8
# A real X server (the one xvfb-run started), whatever the caller chose for Qt.
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
failures=0
seen=""

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# check DESCRIPTION CONDITION : evaluates CONDITION; on failure shows $seen.
check() { if eval "$2"; then echo "ok: $1"; else fail "$1 (saw: ${seen//$'\n'/ | })"; fi; }

# wait_for_window PID NAME : prints the id of the visible window NAME of PID
# once there is one (empty after 10 s).
wait_for_window() {
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | tail -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

# wait_for_exit PID : waits up to 10 s for PID, a child of this shell, to
# end and sets `ended` to "exit N", or to "still running" after killing it.
# (Not in a command substitution: a subshell cannot wait for its parent's child.)
wait_for_exit() {
    local status=0
    ended=""
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then kill "$1"; ended="still running"; fi
    wait "$1" || status=$?
    ended=${ended:-"exit $status"}
}

finish() {
    [ "$failures" -eq 0 ] && echo "all end-to-end checks passed"
    exit "$failures"
}
