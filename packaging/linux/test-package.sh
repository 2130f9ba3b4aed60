#!/usr/bin/env bash
# Makes the .deb from a finished build, checks what it holds and depends on,
# validates its desktop file and store listing, and starts the installed client
# headless until its first screen is up.
#   test-package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
client=""
trap '[ -n "$client" ] && kill "$client" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb=$(ls "$work"/out/quorvel_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb made"
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
has_dep() { tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | grep -qx "$1"; }
# libmpv2 is opened at run time (when the first lesson plays), so no tool finds it.
for lib in libqt6core6 libqt6gui6 libqt6quick6 libqt6network6 libsodium23 libmpv2; do
  has_dep "$lib" || fail "the package does not depend on $lib"
done
if tr ',' '\n' <<<"$depends" | grep -E -- '-dev( |$)|cmake|ninja|g\+\+'; then
  fail "the package depends on build tools"
fi
# Every QML module the screens import must come with a package the .deb depends on.
qml_root=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)
imports=$(grep -rhoE '^import +[A-Za-z][A-Za-z0-9.]*' "$source/src" --include='*.qml' | awk '{print $2}' | grep -v '^Quorvel' | sort -u)
for module in $imports; do
  qmldir="$qml_root/${module//.//}/qmldir"
  [ -f "$qmldir" ] || fail "QML module $module is not installed on this machine"
  owner=$(dpkg -S "$qmldir" | cut -d: -f1)
  has_dep "$owner" || fail "QML module $module comes from $owner, which the package does not depend on"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/quorvel usr/share/applications/org.quorvel.Quorvel.desktop \
         usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.quorvel.Quorvel.svg; do
  [ -e "$root/$f" ] || fail "$f is missing from the package"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.quorvel.Quorvel.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $size is missing or of the wrong size"
done
if grep -rlaF "$build" "$root" || grep -rlaF "$source" "$root"; then
  fail "the package contains paths of the build machine"
fi

desktop-file-validate "$root/usr/share/applications/org.quorvel.Quorvel.desktop" || fail "desktop file"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml" || fail "metainfo"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.quorvel.Quorvel.desktop")
[ "$wm_class" = Quorvel ] || fail "StartupWMClass is '$wm_class'"

# The installed client, without any service configured, up to its first screen.
export QUORVEL_CONFIG="$work/no-config.json"
export QT_LOGGING_RULES="quorvel.startup.debug=true;quorvel.navigator.debug=true"
"$root/usr/bin/quorvel" >"$work/client.log" 2>&1 &
client=$!
for _ in $(seq 100); do
  grep -q "step frame" "$work/client.log" && break
  kill -0 "$client" 2>/dev/null || { cat "$work/client.log"; fail "the installed client stopped during start-up"; }
  sleep 0.1
done
sleep 2
kill -0 "$client" 2>/dev/null || { cat "$work/client.log"; fail "the installed client stopped after start-up"; }
grep -q "step frame" "$work/client.log" || { cat "$work/client.log"; fail "the installed client never reached its frame"; }
if grep -E "is not installed|module .* not found|failed to load component|Cannot load library" "$work/client.log"; then
  fail "the installed client could not load its screens"
fi
# The frame put its first route, the splash screen, on the navigator.
grep -q 'reset to "/"' "$work/client.log" || { cat "$work/client.log"; fail "the installed client showed no first screen"; }
echo "installed client started and showed its first screen"
