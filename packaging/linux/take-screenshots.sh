#!/usr/bin/env bash
# Renders the store screenshots with the snapshot tool (under xvfb-run when no
# display is available). They are published under the homepage's screenshots/
# folder, where the AppStream metainfo points.
set -euo pipefail
cd "$(dirname "$0")/../.."
snapshot=${1:-build/tools/snapshot/quorvel-snapshot}
out=packaging/linux/screenshots
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX")
shoot() { "${run[@]}" "$snapshot" --size 1280x800 --wait 2500 "$@"; }
shoot --route auth --out "$out/sign-in.png"
shoot --route auth --set authScreen.pageIndex=1 --out "$out/register.png"
shoot --route auth --theme light --out "$out/sign-in-light.png"
echo "screenshots written to $out"
