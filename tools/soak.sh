#!/usr/bin/env bash
# Soak run: the game built with AddressSanitizer and UBSan, headless, on the generated sample
# world: a new adventure started from the front end, then a seeded random input script
# (walking, jumping, crouching, throwing and clicking, way-points, Escape, Enter, focus
# changes) for a while, then closed.
# Usage: tools/soak.sh [seconds] [seed]     (default 300 seconds, seed 1)
# Fails on a crash, a sanitizer report or a non-zero exit. Resident memory is sampled every
# 5 seconds (every second in runs under two minutes), with a small quarantine of freed memory
# (the default one fills for minutes); it also fails if memory at the end is more than a tenth
# (and 8 MB) above that at the end of the first minute, or in runs under two minutes at a
# quarter of the run. A room's images held for a while show as a bump, memory that grows for
# good as a rise to the end. Leaves its files in build/asan/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-300}
seed=${2:-1}

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)" --target vantro makeworld >/dev/null
out=$root/build/asan/soak
rm -rf "$out"
mkdir -p "$out/run"
build/asan/tools/makeworld "$out/run" >/dev/null

# Frames run faster than real time on the scripted clock; the script covers more frames than
# the run can reach and the run is ended by time.
frames=$((seconds * 3000))
awk -v seed="$seed" -v last="$frames" 'BEGIN {
  srand(seed)
  print "tick 16"
  # As a player starts: the thrown hand picks profile 1, then adventure mode, and the hero
  # walks into sector 1 room 0. The random input starts there.
  print "45 move -3000 -3000"; print "46 move 224 176"; print "50 mouse 0 down"; print "53 mouse 0 up"
  print "380 move 96 48"; print "385 mouse 0 down"; print "388 mouse 0 up"
  f = 560
  while (f < last) {
    r = rand()
    if (r < 0.30) {            # walk right or left
      k = rand() < 0.6 ? 32 : 30; n = 10 + int(rand() * 120)
      print f, "key", k, "down"; print f + n, "key", k, "up"
    } else if (r < 0.50) {     # jump
      n = 3 + int(rand() * 25)
      print f, "key 57 down"; print f + n, "key 57 up"
    } else if (r < 0.56) {     # crouch
      n = 5 + int(rand() * 40)
      print f, "key 31 down"; print f + n, "key 31 up"
    } else if (r < 0.82) {     # aim and throw, or click what is under the cursor
      print f, "move", int(rand() * 600) - 300, int(rand() * 400) - 200
      n = 1 + int(rand() * 10)
      print f + 1, "mouse 0 down"; print f + 1 + n, "mouse 0 up"
    } else if (r < 0.88) {     # a way-point
      print f, "mouse 1 down"; print f + 2, "mouse 1 up"
    } else if (r < 0.95) {     # Escape: pause, answer or close a page
      print f, "key 1 down"; print f + 3, "key 1 up"
    } else if (r < 0.98) {     # Enter
      print f, "key 28 down"; print f + 3, "key 28 up"
    } else {                   # the window loses the focus for a moment
      print f, "focus lost"; print f + 10 + int(rand() * 50), "focus gained"
    }
    f += 1 + int(rand() * 30)
  }
}' >"$out/script.txt"

cd "$out/run"
VANTRO_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VANTRO_SCRIPT="$out/script.txt" \
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32 UBSAN_OPTIONS=print_stacktrace=1 \
  "$root/build/asan/vantro" >"$out/stdout.txt" 2>"$out/stderr.txt" &
game=$!

: >"$out/rss.txt"
# The figure memory at the end is held against: the first minute's, or a quarter of a short run.
if ((seconds >= 120)); then mark=60; interval=5; else mark=$(((seconds + 3) / 4)); interval=1; fi
start=$SECONDS
while kill -0 "$game" 2>/dev/null && ((SECONDS - start < seconds)); do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$((SECONDS - start)) $rss" >>"$out/rss.txt"
  sleep "$interval"
done
early=0
if kill -0 "$game" 2>/dev/null; then
  kill -TERM "$game" # the game takes it as the window closing and ends in order
else
  early=1
fi
status=0
wait "$game" || status=$?

failed=0
if ((early)); then echo "soak: the game ended after $((SECONDS - start)) s, before the run's end" >&2; failed=1; fi
if ((status != 0)); then echo "soak: the game exited with status $status" >&2; failed=1; fi
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out/stderr.txt"; then
  echo "soak: sanitizer report in $out/stderr.txt" >&2
  failed=1
fi

# Resident memory in kB: at the mark, the highest after it, the last.
read -r marked peak final < <(awk -v mark="$mark" '$1 >= mark && !m {m = $2}
  $1 >= mark && $2 > p {p = $2} {l = $2} END {print m + 0, p + 0, l + 0}' "$out/rss.txt")
echo "soak: $((SECONDS - start)) s, seed $seed; resident memory at ${mark} s ${marked} kB," \
     "highest after ${peak} kB, at the end ${final} kB"
if ((marked == 0)); then
  echo "soak: no memory figure at ${mark} s" >&2
  failed=1
elif ((final > marked + marked / 10 + 8192)); then
  echo "soak: resident memory grew after ${mark} s" >&2
  failed=1
fi
exit $failed
