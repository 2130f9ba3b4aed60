#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Quorvel.
# Only missing packages are installed; a machine that has them all is left alone.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config   # compiler, build system
  ccache                                          # shared compiler cache for rebuilds
  qt6-base-dev qt6-base-dev-tools                 # Qt Core, Gui, Network, Test, D-Bus; moc, rcc
  qt6-declarative-dev qt6-declarative-dev-tools   # Qt Qml and Quick; qmllint, qmlcachegen
  qt6-5compat-dev                                 # GraphicalEffects (blur, shadow, mask)
  qt6-lottie-dev                                  # Lottie player of the snacks and the overlay
  qcoro-qt6-dev                                   # co_await on replies, timers, keychain jobs
  qtkeychain-qt6-dev                              # the token store (credential store)
  libmpv-dev                                      # media engine of the player
  libsodium-dev                                   # Ed25519 signatures (stand-in, update feed)
  libcpp-httplib-dev libssl-dev                   # the stand-in's HTTP server (and its TLS headers)
  libsqlite3-dev                                  # the stand-in's database
  nlohmann-json3-dev                              # the stand-in's JSON
  zlib1g-dev                                      # the REST client inflates compressed replies itself, under its cap
  # QML modules the screens import at run time
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript                  # imported by QtQuick itself
  qml6-module-qt-labs-lottieqt qml6-module-qt5compat-graphicaleffects
  qml6-module-qt-labs-folderlistmodel             # the folder view of the picture file dialog
  # assets
  fonts-material-design-icons-iconfont            # the outline icon font
  fonts-noto-core                                 # Noto Sans and Noto Sans Arabic as "sarvexi"
  fonts-noto-extra                                # their weights 300 and 500, which the texts use
  # stand-in service: demo media and its contract tests
  ffmpeg                                          # makes the demo videos
  googletest libgtest-dev                         # the stand-in's contract tests
  # headless runs and the credential store in tests
  xvfb xauth libgl1-mesa-dri                      # an X server with OpenGL for screen tests
  dbus gnome-keyring                              # a private session bus with an unlocked keyring
  # packaging: the .deb's library dependencies (dpkg-shlibdeps), the checks of its
  # desktop file and store listing, and the drawing of its icon
  dpkg-dev desktop-file-utils appstream imagemagick
  curl                                            # the stand-in's range tests ask with curl as a player would
  # scripts/fuzz.sh: libFuzzer harnesses built with clang under ASan and UBSan
  clang libclang-rt-14-dev libfuzzer-14-dev
  mpv                                             # benchmarks: the stand-alone player playback is compared with
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
