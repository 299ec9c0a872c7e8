#!/usr/bin/env bash
# Sets up everything Portlot needs, builds it, and starts the game. Extra arguments go to the game
# (./play.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
portlot_install_missing
# The player's build never fails on a warning (./test.sh --long turns warnings into errors in the
# same folder).
portlot_build release -DPORTLOT_STRICT=OFF
exec build/release/portlot "$@"
