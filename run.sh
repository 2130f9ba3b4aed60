#!/usr/bin/env bash
# Installs what is missing, builds, starts the local stand-in service with its
# demo content and launches the client against it. Works on a desktop and under
# xvfb-run. Data of the stand-in stays in ~/.local/share/quorvel-standin.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
build_dir=$(./scripts/build.sh)

data_dir=${QUORVEL_STANDIN_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvel-standin}
mkdir -p "$data_dir"
addresses=$(mktemp)
"$build_dir/server/quorvel-standin" --port "${QUORVEL_STANDIN_PORT:-0}" --data "$data_dir" >"$addresses" 2>"$data_dir/standin.log" &
standin=$!
trap 'kill $standin 2>/dev/null || true; rm -f "$addresses"' EXIT

# The service announces itself with one line: "ready key=value key=value ...".
for _ in $(seq 100); do
  grep -q '^ready ' "$addresses" && break
  kill -0 $standin 2>/dev/null || { echo "The stand-in service did not start; see $data_dir/standin.log" >&2; exit 1; }
  sleep 0.1
done
field() { sed -n 's/^ready //p' "$addresses" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
api=$(field api)
video_api=$(field video-api)
video_token=$(field video-token)
demo="$(field demo-email) / $(field demo-password)"
update_key=$(field update-key)

config_dir=${XDG_CONFIG_HOME:-$HOME/.config}/Quorvel
mkdir -p "$config_dir"
config="$config_dir/config.json"
umask 077
cat >"$config" <<JSON
{
  "apiBase": "$api",
  "vimeoApiBase": "$video_api",
  "vimeoAccessToken": "$video_token",
  "updateFeedPublicKey": "$update_key"
}
JSON
echo "Stand-in service: $api (demo member: $demo; mail outbox: $data_dir/outbox)"
QUORVEL_CONFIG="$config" "$build_dir/src/quorvel" "$@"
