#!/usr/bin/env bash
# tools/kill-test.sh N: kills the game N times while it saves and checks that
# no game in progress is lost (see kill-test.py). Ends with "N kills, L lost".
set -euo pipefail
exec python3 "$(dirname "$0")/kill-test.py" "$@"
