#!/usr/bin/env bash
# xvfb_server.sh SECONDS "SERVER OPTIONS" COMMAND [ARGS...]: runs COMMAND on a virtual X server
# of its own, with at most SECONDS to finish, and exits with its status.
#
# The server chooses a free display number itself and reports it (-displayfd), so servers
# started at the same moment by parallel tests never pick one number (as xvfb-run -a can, when
# a test then reaches another test's server and is refused). It listens on its local socket
# only and does not reset when its last client leaves (a reset between two xdotool calls can
# refuse the second one). The command starts once a client has been let in. Exit 1 with a
# message when the server does not start.
set -u

seconds=$1
options=$2
shift 2

number_file=$(mktemp)
log_file=$(mktemp)
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 $options -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>"$log_file" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$number_file" "$log_file"
}
trap cleanup EXIT

started() {
    local number=$1
    env -u XAUTHORITY DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1
}

number=
for ((i = 0; i < 200; i++)); do
    kill -0 "$server" 2>/dev/null || break
    if [[ -z "$number" ]]; then
        number=$(tr -dc 0-9 <"$number_file")
    fi
    [[ -n "$number" ]] && started "$number" && break
    sleep 0.05
done
if [[ -z "$number" ]] || ! started "$number"; then
    echo "the virtual X server did not start:"
    cat "$log_file"
    exit 1
fi

env -u XAUTHORITY -u WAYLAND_DISPLAY DISPLAY=":$number" timeout --kill-after=5 "$seconds" "$@"
