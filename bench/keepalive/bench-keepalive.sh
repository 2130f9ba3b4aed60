#!/usr/bin/env bash
# Prints the time of a small request on a kept-alive connection to the stand-in
# service (QUORVEL_BENCH_API), the first on the connection left out. A reply that
# waits for Nagle's timer takes about 40 ms more than a loopback round trip.
set -euo pipefail
root=${QUORVEL_BENCH_API%/api/v1/}
count=21
urls=()
for _ in $(seq "$count"); do urls+=(-o /dev/null "$root/appcast.xml"); done
# One curl process, one connection: each address after the first reuses it.
times=$(curl -s --fail -w '%{time_total}\n' "${urls[@]}" | tail -n +2 | sort -n)
ms() { awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'; }
median=$(echo "$times" | sed -n "$(( (count - 1) / 2 ))p")
p25=$(echo "$times" | sed -n "$(( (count - 1) / 4 ))p")
p75=$(echo "$times" | sed -n "$(( (count - 1) * 3 / 4 ))p")
printf 'figure\tkeepalive\tstand-in: small request on a kept-alive connection\tms\t%s\t%s..%s\t-\t-\t<=5\n' \
  "$(ms "$median")" "$(ms "$p25")" "$(ms "$p75")"
printf 'note\tkeepalive\t%s requests on one connection with curl, the first left out; an answer held by Nagle'"'"'s timer takes about 40 ms\n' \
  "$((count - 1))"
