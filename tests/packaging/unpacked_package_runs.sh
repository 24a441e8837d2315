#!/usr/bin/env bash
# The .deb holds everything the game needs to start from its install prefix:
# built with cpack from BUILD_DIR, unpacked into a scratch root with
# dpkg-deb -x (no root rights, nothing touches the machine), then run from an
# empty working folder so no source tree's assets/ can stand in.
#   unpacked_package_runs.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(realpath "$scratch")
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB did not build a package"; }
debs=("$scratch"/out/stackserve_*.deb)
[ -f "${debs[0]}" ] || fail "no stackserve_*.deb in $scratch/out"
deb=${debs[0]}
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/stackserve ./usr/share/applications/stackserve.desktop \
         ./usr/share/icons/hicolor/scalable/apps/stackserve.svg \
         ./usr/share/stackserve/assets/maps/ ./usr/share/stackserve/assets/models/ \
         ./usr/share/stackserve/assets/strings/en.json; do
  grep -q " $f\$\| $f " <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2 libsqlite3 fonts-dejavu-core fonts-wqy-microhei; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
grep -q '^Exec=stackserve$' <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/stackserve.desktop) ||
  fail "the desktop entry does not start stackserve"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/bin/stackserve
mkdir -p "$scratch/cwd"
cd "$scratch/cwd"

# Headless with a save folder: the autopilot plays a few seconds and the save is written.
"$game" --headless --seconds 5 --autoplay --seed 1 --data-dir "$scratch/save" >"$scratch/headless.log" 2>&1 ||
  { cat "$scratch/headless.log"; fail "the unpacked game does not run headless"; }
[ -f "$scratch/save/prefs.sqlite3" ] || fail "the headless run left no save in --data-dir"

# The window with no --data-dir saves under the XDG data home.
export XDG_DATA_HOME=$scratch/xdg HOME=$scratch/home SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=${SS_PACKAGE_VIDEODRIVER:-offscreen}
"$game" --seconds 1 --fixed-step --no-vsync --window 270x480 >"$scratch/window.log" 2>&1 ||
  { cat "$scratch/window.log"; fail "the unpacked game's window does not run"; }
grep -q "assets: $root/usr/share/stackserve/assets" "$scratch/window.log" ||
  { cat "$scratch/window.log"; fail "the window did not take its assets from the install prefix"; }
saves=("$XDG_DATA_HOME"/*/*/prefs.sqlite3)
[ -f "${saves[0]}" ] || fail "the window left no save under XDG_DATA_HOME ($XDG_DATA_HOME)"
echo "ok: installed layout, headless run and window save under $XDG_DATA_HOME"
