#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it from there: the installed program must
# find its content (its font included) from its own place with no setting (also once the whole
# prefix is moved), and the desktop entry and the icon must be where desktops look for them.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/portlot share/portlot/content/cars.json share/portlot/content/settings.json \
         share/portlot/content/DejaVuSans.ttf \
         share/applications/portlot.desktop share/icons/hicolor/scalable/apps/portlot.svg; do
  test -e "$work/prefix/$f" || { echo "not installed: $f" >&2; exit 1; }
done
grep -qx 'Exec=portlot' "$work/prefix/share/applications/portlot.desktop"
grep -qx 'Icon=portlot' "$work/prefix/share/applications/portlot.desktop"
mv "$work/prefix" "$work/moved"
cd "$work"
env -u PORTLOT_CONTENT_DIR "$work/moved/bin/portlot" --headless --seconds 0.5 --save-dir "$work/save" | grep -q 'ran .* frames'
echo "installed, moved and played"
