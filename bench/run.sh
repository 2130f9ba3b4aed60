#!/usr/bin/env bash
# Builds what the benchmarks need, runs every benchmark of the project headless
# (Xvfb, a private D-Bus session with an empty gnome-keyring, the stand-in
# service on loopback) and prints their figures side by side in one table.
#
#   bench/run.sh            everything (about 8 minutes once built)
#   bench/run.sh P1 colour  only the benchmarks whose id is named
#
# Adding a benchmark: a program (or script) of its own, listed in BENCHMARKS
# below with the ids it prints and, when it is built, its target in TARGETS.
# It runs in the build folder with the environment below and prints, on stdout,
# one line per figure and any number of notes, fields separated by one tab:
#
#   figure <id> <what> <unit> <ours> <ours spread> <baseline> <baseline spread> <goal>
#   note   <id> <free text>
#
#   id        short name of the goal: P1, P2, ... or a word ("colour")
#   ours, baseline   plain numbers in <unit>; the baseline is measured in the
#             same run on the same machine ("-" when the figure has none)
#   spread    how far the runs went, as text, e.g. "590..640" (p25..p75); ASCII only, the table is aligned by bytes, or "-"
#   goal      "ratio<=1.25" (ours / baseline), "<=250" (ours, in <unit>) or "-"
#
# Anything else a benchmark prints goes to the log. A non-zero exit is shown in
# the table as a failed benchmark; so is one still running after $BENCH_LIMIT
# seconds (default 200), which keeps the whole run within about ten minutes. Environment given to every benchmark:
#   QUORVEL_CONFIG                the client's configuration for the stand-in
#   QUORVEL_BENCH_API             the stand-in's REST base address
#   QUORVEL_BENCH_VIDEO_API, QUORVEL_BENCH_VIDEO_TOKEN   its video host
#   QUORVEL_BENCH_DEMO_EMAIL, QUORVEL_BENCH_DEMO_PASSWORD  its demo member
#   QUORVEL_BENCH_MEDIA           the folder of its demo media (all made)
set -euo pipefail

# The benchmarks, in the order they run: "ids|command" (ids separated by spaces,
# the command relative to the build folder).
BENCHMARKS=(
  "P1|bench/startup/bench-startup --client src/quorvel --bare bench/startup/bench-bare-window --runs 12 --warmup 2"
  "P2|bench/memory/bench-memory --client src/quorvel --bare bench/startup/bench-bare-window --runs 3 --warmup 1"
  "P3 P4 playmem open50|bench/playback/bench-playback 5"
  "P5 tabs|bench/videogrid/bench-videogrid 10000 400 5"
  "colour|bench/colorscheme/bench-colorscheme"
  "keepalive|bench/keepalive/bench-keepalive.sh"
)
# Goals that have a place in the table before their benchmark exists.
RESERVED=()
TARGETS=(quorvel quorvel-standin bench-startup bench-bare-window bench-memory bench-playback bench-videogrid
         bench-colorscheme)

cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inner" ]; then
  ./scripts/install-deps.sh
  echo "Building ${TARGETS[*]} ..." >&2
  build_dir=$(./scripts/build.sh "${TARGETS[@]}")
  log=$(realpath "$build_dir")/bench.log
  : >"$log"
  echo "Running the benchmarks (log: $log) ..." >&2
  exec ./scripts/test-env.sh "$PWD/bench/run.sh" --inner "$(realpath "$build_dir")" "$log" "$@"
fi

# ---- Inside the headless environment ----
build_dir=$2
log=$3
shift 3
wanted=("$@")
started_at=$(date +%s)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

standin_data=$(mktemp -d)
addresses="$standin_data/addresses"
media="$build_dir/standin-media"
"$build_dir/server/quorvel-standin" --port 0 --data "$standin_data/data" --media "$media" >"$addresses" 2>>"$log" &
standin=$!
trap 'kill $standin 2>/dev/null || true; wait $standin 2>/dev/null || true; rm -rf "$standin_data"' EXIT
for _ in $(seq 100); do
  grep -q '^ready ' "$addresses" && break
  kill -0 $standin 2>/dev/null || { echo "The stand-in service did not start; see $log" >&2; exit 1; }
  sleep 0.1
done
# The stand-in announces itself with one line: "ready key=value key=value ...".
field() { sed -n 's/^ready //p' "$addresses" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
export QUORVEL_BENCH_API=$(field api) QUORVEL_BENCH_VIDEO_API=$(field video-api)
export QUORVEL_BENCH_VIDEO_TOKEN=$(field video-token)
export QUORVEL_BENCH_DEMO_EMAIL=$(field demo-email) QUORVEL_BENCH_DEMO_PASSWORD=$(field demo-password)
export QUORVEL_BENCH_MEDIA=$media
export QUORVEL_CONFIG="$XDG_CONFIG_HOME/Quorvel/config.json"
mkdir -p "$(dirname "$QUORVEL_CONFIG")"
cat >"$QUORVEL_CONFIG" <<JSON
{
  "apiBase": "$QUORVEL_BENCH_API",
  "vimeoApiBase": "$QUORVEL_BENCH_VIDEO_API",
  "vimeoAccessToken": "$QUORVEL_BENCH_VIDEO_TOKEN"
}
JSON

# The stand-in makes its demo media with ffmpeg on first use: let it finish so
# that it does not compete with the measurements.
quiet=0
for _ in $(seq 600); do
  if pgrep -P $standin >/dev/null; then quiet=0; else quiet=$((quiet + 1)); fi
  [ $quiet -ge 4 ] && break
  sleep 0.5
done

selected() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local id
  for id in "${wanted[@]}"; do [[ " $1 " == *" $id "* ]] && return 0; done
  return 1
}

results=$(mktemp)
for entry in "${BENCHMARKS[@]}"; do
  ids=${entry%%|*}
  command=${entry#*|}
  selected "$ids" || continue
  echo "  $ids: $command" >&2
  echo "==== $ids: $command" >>"$log"
  out=$(mktemp)
  status=0
  (cd "$build_dir" && timeout -k 10 "${BENCH_LIMIT:-200}" $command) >"$out" 2>>"$log" || status=$?
  grep -P '^(figure|note)\t' "$out" >>"$results" || true
  [ $status -eq 0 ] ||
    if [ $status -eq 124 ] || [ $status -eq 137 ]; then
      printf 'figure\t%s\tSTOPPED after %s s (see the log)\t-\t-\t-\t-\t-\t-\n' "${ids%% *}" "${BENCH_LIMIT:-200}" >>"$results"
    else
      printf 'figure\t%s\tFAILED (exit %s; see the log)\t-\t-\t-\t-\t-\t-\n' "${ids%% *}" "$status" >>"$results"
    fi
  cat "$out" >>"$log"
  rm -f "$out"
done
for entry in "${RESERVED[@]+"${RESERVED[@]}"}"; do
  id=${entry%%|*}
  selected "$id" || continue
  grep -qP "^figure\t$id\t" "$results" ||
    printf 'figure\t%s\t%s: not measured yet\t-\t-\t-\t-\t-\t-\n' "$id" "${entry#*|}" >>"$results"
done

# ---- The table ----
echo
echo "Quorvel benchmarks — $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Qt $(qmake6 -query QT_VERSION 2>/dev/null || echo '?'), Release build, under Xvfb with Mesa's software OpenGL"
echo
awk -F'\t' '
  function cell(value, spread, unit) {
    if (value == "-") return "-"
    return value " " unit (spread != "-" ? " [" spread "]" : "")
  }
  $1 == "figure" {
    ratio = "-"; verdict = ""
    if ($7 != "-" && $7 + 0 > 0) ratio = sprintf("%.2fx", $5 / $7)
    if ($9 ~ /^ratio<=/) {
      limit = substr($9, 8) + 0
      if (ratio != "-") verdict = ($5 / $7 <= limit) ? "met" : "MISSED"
      goal = "<= " limit "x"
    } else if ($9 ~ /^<=/) {
      limit = substr($9, 3) + 0
      verdict = ($5 <= limit) ? "met" : "MISSED"
      goal = "<= " limit " " $4
    } else goal = "-"
    printf "%-7s %-62s %-22s %-22s %-7s %-10s %s\n", $2, $3, cell($5, $6, $4), cell($7, $8, $4), ratio, goal, verdict
  }
  BEGIN { printf "%-7s %-62s %-22s %-22s %-7s %-10s %s\n", "id", "benchmark", "ours [spread]", "baseline [spread]", "ratio", "goal", "" }
' "$results"
echo
awk -F'\t' '$1 == "note" { if ($2 != last) { print $2 ":"; last = $2 } print "  " $3 }' "$results"
echo
echo "Figures are medians; spreads p25..p75. Took $(( $(date +%s) - started_at )) s to run (build not counted)."
rm -f "$results"
