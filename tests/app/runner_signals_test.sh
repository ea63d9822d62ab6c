#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end a headless run cleanly: exit code 0, the quit written to the store.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for sig in TERM INT HUP; do
  data="$work/$sig"
  "$game" --headless --autoplay --level 3 --data-dir "$data" >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 100); do [[ -s "$data/prefs.json" ]] && break; sleep 0.1; done
  sleep 1
  kill -s "$sig" "$pid"
  ended=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
  if [[ $ended -eq 0 ]]; then
    echo "FAIL: SIG$sig did not end the run"; kill -KILL "$pid"; wait "$pid"; failed=1; continue
  fi
  wait "$pid"
  rc=$?
  if [[ $rc -ne 0 ]]; then echo "FAIL: SIG$sig ended the run with exit code $rc"; tail -3 "$work/err"; failed=1; fi
  # The stored level is the one after the last won stage the run reported.
  last=$(grep -o '^stage [0-9]* won' "$work/out" | tail -1 | cut -d' ' -f2)
  expected=$(( ${last:-2} + 1 ))
  stored=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.loads(d["USER_DATA"]["v"])["stageId"])' "$data/prefs.json")
  if [[ "$stored" != "$expected" ]]; then
    echo "FAIL: after SIG$sig the store holds level $stored, the run was at level $expected"; failed=1
  fi
  if ls "$data" | grep -q '\.tmp'; then echo "FAIL: a temporary file was left after SIG$sig"; failed=1; fi
done
exit $failed
