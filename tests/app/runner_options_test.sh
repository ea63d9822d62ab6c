#!/usr/bin/env bash
# Out-of-range option values are refused with a message and exit code 2; a stored level out of
# range starts a level that exists.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

refused() {  # option value: exit code 2 and a message naming the option
  "$game" --headless --data-dir "$work/refused" --frames 1 "$1" "$2" >"$work/out" 2>"$work/err"
  local rc=$?
  if [[ $rc -ne 2 ]] || ! grep -q -- "bad value for $1: $2" "$work/err"; then
    echo "FAIL: $1 $2 gave exit code $rc"; head -3 "$work/err"; failed=1
  fi
}
for v in 0 -1 46 2147483647 abc ""; do refused --level "$v"; done
for v in inf -inf nan 1e10 1000001 -1 1e39 x; do refused --seconds "$v"; done
for v in -1 1.5 99999999999; do refused --frames "$v"; done
for v in 1920x1080 100x200 1080x9000 1080 axb ""; do refused --screen "$v"; done
for v in -99999 0 100 x; do refused --android-sdk "$v"; done
for v in 999999 -1 4 x; do refused --cutout-mode "$v"; done

accepted() {
  "$game" --headless --no-autoplay --data-dir "$work/accepted" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  if [[ $rc -ne 0 ]]; then echo "FAIL: $* gave exit code $rc"; tail -3 "$work/err"; failed=1; fi
}
accepted --level 1 --frames 2
accepted --level 45 --seconds 0.05
accepted --seconds 0.001  # less than a frame is one frame, not a run without end
accepted --android-sdk 28 --cutout-mode 1 --frames 2
accepted --screen 1080x2400 --frames 2
accepted --screen 1536x2048 --frames 2
if ! "$game" --help | grep -q -- "--screen WxH"; then echo "FAIL: --help does not list --screen"; failed=1; fi
# The usage line names what a person types, whatever path the program was started by.
if ! "$game" --help | head -1 | grep -qx "Usage: scripts/play \[options\]"; then
  echo "FAIL: --help's usage line: $("$game" --help | head -1)"; failed=1
fi

# --figures adds each win's play figures under its line, and no information line of the log.
"$game" --headless --autoplay --level 1 --data-dir "$work/figures" --seconds 60 --figures >"$work/out" 2>"$work/err"
if ! grep -q "^stage 1 won at " "$work/out" || ! grep -A1 "^stage 1 won at " "$work/out" | grep -q "^  first_win_rate : 1$" ||
   ! grep -q "^  perfect_line : " "$work/out"; then
  echo "FAIL: --figures printed no figures under the win"; head -12 "$work/out"; failed=1
fi
if grep -q "\[Log\]" "$work/out" "$work/err"; then
  echo "FAIL: --figures echoes the log's information lines"; grep -m3 "\[Log\]" "$work/out" "$work/err"; failed=1
fi

# Stored levels past the last or below the first start a level that exists.
for stored in 2147483647 46 -2147483648; do
  mkdir -p "$work/stored$stored"
  printf '{"USER_DATA":{"t":"s","v":"{\\"stageId\\":%s}"}}' "$stored" >"$work/stored$stored/prefs.json"
  "$game" --headless --autoplay --data-dir "$work/stored$stored" --frames 90 >"$work/out" 2>"$work/err"
  rc=$?
  if [[ $rc -ne 0 ]] || grep -q "runtime error" "$work/err"; then
    echo "FAIL: stored stageId $stored gave exit code $rc"; grep -m3 "runtime error\|Error" "$work/err"; failed=1
  fi
done
# A run after the last stage (46 saved) plays stage 45 again and reports that win alone.
mkdir -p "$work/after"
printf '{"USER_DATA":{"t":"s","v":"{\\"stageId\\":46}"}}' >"$work/after/prefs.json"
"$game" --headless --autoplay --data-dir "$work/after" >"$work/out" 2>"$work/err"
rc=$?
wins=$(grep -c " won at " "$work/out")
if [[ $rc -ne 0 || $wins -ne 1 ]] || ! grep -q "^stage 45 won at " "$work/out" ||
  grep -q "won at 0\.0 s" "$work/out" || ! grep -q "^1 stage won in " "$work/out"; then
  echo "FAIL: a run after the last stage (exit code $rc):"; cat "$work/out"; failed=1
fi
# One run per data folder: a second run on a folder in use says so and ends at once, and the
# first plays on and saves as before.
"$game" --headless --no-autoplay --data-dir "$work/shared" --frames 100000 >"$work/first.out" 2>"$work/first.err" &
first=$!
for _ in $(seq 100); do [[ -s "$work/shared/run.lock" ]] && break; sleep 0.1; done
timeout 20 "$game" --headless --no-autoplay --data-dir "$work/shared" --frames 2 >"$work/out" 2>"$work/err"
rc=$?
if [[ $rc -ne 3 ]] || ! grep -q "is in use by another run (process $first)" "$work/err"; then
  echo "FAIL: a second run on a data folder in use gave exit code $rc"; head -3 "$work/err"; failed=1
fi
kill -TERM "$first"
wait "$first"
rc=$?
if [[ $rc -ne 0 ]]; then echo "FAIL: the first run ended with exit code $rc"; tail -3 "$work/first.err"; failed=1; fi
# The folder is free again once the first run has ended.
accepted_shared() {
  "$game" --headless --no-autoplay --data-dir "$work/shared" --frames 2 >"$work/out" 2>"$work/err"
}
if ! accepted_shared; then echo "FAIL: the data folder stayed locked after its run ended"; failed=1; fi
exit $failed
