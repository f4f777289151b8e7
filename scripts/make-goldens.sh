#!/bin/bash
# Makes the stored editor screenshots again from a built tree (default: build): after a
# deliberate change of an editor's look, run it from the top of the tree, look at every PNG it
# wrote, and commit them with the change.
#
#     bash scripts/make-goldens.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
host="$build/tools/zolt_host/zolt_host"
bundles="$build/src/plugins/synquell/bundle"
# The browser pane lists the shared preset folder: shoot it as setup.sh leaves the machine,
# with the factory content installed there.
cmake --install "$build" --component synquell_content > /dev/null
shoot() { # bundle golden-folder script [host arguments, such as an input]
  local home
  home=$(mktemp -d)
  (cd "$2" && HOME="$home" XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    "$host" "$1" --gui-script "$3" "${@:4}" --frames 0 > /dev/null)
  rm -rf "$home"
  grep '^shot ' "$2/$3" | sed "s|^shot |$2/|"
}
home=$(mktemp -d)
HOME="$home" "$host" "$build/test/bundles/testtone/Testtone.component" --editor-script "$root/test/tools/zolt_host/editor.txt" \
  --editor-png "$root/test/tools/zolt_host/golden/editor.png" --frames 0 > /dev/null
rm -rf "$home"
echo "$root/test/tools/zolt_host/golden/editor.png"
shoot "$build/test/bundles/testfx/Testfx.component" "$root/test/tools/zolt_host/testfx/golden" shots.txt
shoot "$build/test/bundles/testfx2/Testfx2.component" "$root/test/tools/zolt_host/testfx/golden2" shots.txt
shoot "$build/test/bundles/testfx3/Testfx3.component" "$root/test/tools/zolt_host/testfx3/golden" shots.txt
shoot "$build/src/plugins/driftling/bundle/Driftling.component" "$root/test/plugins/driftling/bundle/golden" shots.txt
shoot "$build/src/plugins/gaspwell/bundle/Gaspwell.component" "$root/test/plugins/gaspwell/bundle/golden" shots.txt
shoot "$build/src/plugins/tapfellows/bundle/Tapfellows.component" "$root/test/plugins/tapfellows/bundle/golden" shots.txt
shoot "$build/src/plugins/tapfellows/bundle/Tapfellows.vst" "$root/test/plugins/tapfellows/bundle/golden" shots_vst.txt
shoot "$build/src/plugins/tapfellows/bundle/ed2/Tapfellows.component" "$root/test/plugins/tapfellows/bundle/ed2/golden" shots.txt
shoot "$build/src/plugins/tapfellows/bundle/ed2/Tapfellows.vst" "$root/test/plugins/tapfellows/bundle/ed2/golden" shots_vst.txt
shoot "$build/src/plugins/sanguel/bundle/Sanguel.component" "$root/test/plugins/sanguel/bundle/golden" shots.txt
shoot "$build/src/plugins/sanguel/bundle/ed2/Sanguel.component" "$root/test/plugins/sanguel/bundle2/golden" shots.txt
shoot "$build/src/plugins/grindace/bundle/Grindace.component" "$root/test/plugins/grindace/bundle/golden" shots.txt
shoot "$build/src/plugins/fourbrine/bundle/Fourbrine.component" "$root/test/plugins/fourbrine/bundle/golden" shots.txt
shoot "$build/src/plugins/fourbrine/bundle/Fourbrine.vst" "$root/test/plugins/fourbrine/bundle/golden" shots_vst.txt
shoot "$build/src/plugins/fourbrine/bundle/ed2/Fourbrine.component" "$root/test/plugins/fourbrine/bundle/ed2/golden" shots.txt
shoot "$build/src/plugins/fourbrine/bundle/ed2/Fourbrine.vst" "$root/test/plugins/fourbrine/bundle/ed2/golden" shots_vst.txt
shoot "$build/src/plugins/clawmere/bundle/Clawmere.component" "$root/test/plugins/clawmere/bundle/golden" shots.txt \
  --noise 3 --level 0.5
shoot "$build/src/plugins/clawmere/bundle/ed2/Clawmere.component" "$root/test/plugins/clawmere/bundle/ed2/golden" shots.txt \
  --noise 3 --level 0.5
shoot "$build/src/plugins/clawmere/bundle/ed2/Clawmere.vst" "$root/test/plugins/clawmere/bundle/ed2/golden" shots_vst.txt \
  --noise 3 --level 0.5
shoot "$bundles/Synquell.component" "$root/test/plugins/synquell_au/golden" shots.txt
shoot "$bundles/std/Synquell.component" "$root/test/plugins/synquell_au_std/golden" shots_au.txt
shoot "$bundles/Synquell.vst" "$root/test/plugins/synquell_au_std/golden" shots_vst.txt
# The installer's pages (the chosen folder's text varies and is not compared).
(cd "$build/test/app/zolt/pinst" && ZOLT_PINST_GOLDEN_WRITE=1 ./PinstTest.app/Contents/MacOS/PinstTest \
  --gtest_filter='InstallerPagesTest.*' > /dev/null)
ls "$root"/test/app/zolt/pinst/golden/*.png
