#!/usr/bin/env bash
# Every C++ file of the game, its tests and its benchmarks is laid out as .clang-format says.
# Fails naming each file that is not, with the command that lays them out.
# Usage: check_format.sh SOURCE_DIR [CLANG_FORMAT]
set -uo pipefail
cd "$1" || exit 2
format=${2:-clang-format-14}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "$format is not installed (Debian: clang-format-14), so the layout cannot be checked" >&2
  exit 1
fi
mapfile -t files < <(find engine game app tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found under $1" >&2
  exit 1
fi
report=$("$format" --dry-run --Werror "${files[@]}" 2>&1)
status=$?
mapfile -t differ < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning):' <<<"$report" | cut -d: -f1 | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "${#differ[@]} of ${#files[@]} files are not laid out as .clang-format says:"
  printf '  %s\n' "${differ[@]}"
  echo "Lay them out with: $format -i FILE..."
  exit 1
fi
if [ $status -ne 0 ]; then
  # clang-format failed without naming a file (a broken .clang-format, say): show what it said.
  echo "$report" >&2
  exit 1
fi
echo "all ${#files[@]} files are laid out as .clang-format says"
