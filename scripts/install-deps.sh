#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Quorvel.
# Only missing packages are installed; a machine that has them all is left alone.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-5compat-dev qt6-lottie-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libmpv-dev libsodium-dev
  libcpp-httplib-dev libsqlite3-dev libssl-dev
  # the REST client inflates compressed replies itself, under its size limit
  zlib1g-dev
  # QML modules used at run time
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qt-labs-lottieqt qml6-module-qt5compat-graphicaleffects
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes
  qml6-module-qt-labs-platform qml6-module-qt-labs-settings
  # assets
  fonts-material-design-icons-iconfont fonts-noto-core
  # stand-in service: demo media, JSON, its contract tests
  ffmpeg nlohmann-json3-dev googletest libgtest-dev
  # headless runs and the credential store in tests
  xvfb xauth libgl1-mesa-dri dbus dbus-x11 gnome-keyring libsecret-tools
  # tools used by the scripts
  curl imagemagick
  # scripts/fuzz.sh: libFuzzer harnesses built with clang under ASan and UBSan
  clang libclang-rt-14-dev libfuzzer-14-dev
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
