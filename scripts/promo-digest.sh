#!/usr/bin/env bash
# Makes the settings.json entry of a new promo code: reads the code from standard input (so it
# stays out of the shell's history), draws a fresh salt, and prints the salt and the salted
# SHA-256 digest that the game checks a typed code against. The code itself is kept nowhere.
#   scripts/promo-digest.sh        then type the code and press Enter
set -euo pipefail
IFS= read -r code
salt=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
digest=$({ printf "$(printf '%s' "$salt" | sed 's/../\\x&/g')"; printf '%s' "$code"; } | sha256sum | cut -d' ' -f1)
printf '{"salt": "%s", "digest": "%s", "keyPrefix": "promo_", "coins": 0, "message": ""}\n' "$salt" "$digest"
