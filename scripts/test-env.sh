#!/usr/bin/env bash
# Runs a command in a headless test environment: a private HOME, a private D-Bus
# session with an unlocked gnome-keyring (the credential store), and Xvfb.
set -euo pipefail

if [ -z "${QUORVEL_TEST_ENV_INNER:-}" ]; then
  scratch=$(mktemp -d -t quorvel-test-XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
  export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export QUORVEL_TEST_ENV_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi

# Inside the private D-Bus session: an unlocked keyring so no prompt can block a test.
echo -n "quorvel-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
sleep 0.3

export QT_QPA_PLATFORM=xcb
export QT_QUICK_BACKEND=""
export MPV_AO=null
exec xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$@"
