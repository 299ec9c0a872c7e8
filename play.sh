#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and starts the game. Extra arguments go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
portlot_install_missing
portlot_build release
exec build/release/portlot "$@"
