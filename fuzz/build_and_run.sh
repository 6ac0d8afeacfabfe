#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and the address and
# undefined-behaviour sanitizers) and runs each for a bounded time: the
# picture loader on a corpus seeded from the BMP Suite in tests/data and the
# program's own pictures, the recording reader with the edge finder behind it
# on one seeded from the recordings in tests/data/recordings.
# Usage: fuzz/build_and_run.sh [seconds for each, default 60].
# Exit code 77 means skipped (no clang++), which scripts/test counts as a failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 77
fi
out="$top/build-fuzz"
mkdir -p "$out/corpus" "$out/recordings"

# The loader and what it draws with, and the base it stands on (no Qt).
sources=("$top/fuzz/load_image_fuzzer.cpp")
for f in "$top"/runtime/graphics/images/{image_object,image_library,image_create,image_load,image_display,icon_decode}.cpp \
         "$top"/runtime/graphics/bmp/bmp_decode*.cpp "$top"/runtime/graphics/raster/*.cpp \
         "$top"/runtime/base/{heap,registry,block_pool,shared_pools,run_once}.cpp; do
  sources+=("$f")
done

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top" "${sources[@]}" -o "$out/load_image_fuzzer"

seed_dir="$top/tests/data/bmpsuite"
seeds=("$seed_dir"/{g,q,b}/*.bmp)
[ -f "${seeds[0]}" ] || { echo "fuzz: no seed files in $seed_dir"; exit 1; }
for f in "${seeds[@]}" "$top"/assets/*.ico "$top"/assets/*.bmp; do
  [ -f "$f" ] && cp -n "$f" "$out/corpus/" 2>/dev/null || true
done

# Runs one target on its corpus; prints its figures, or its log and the failing input.
run_target() {
  local target=$1 corpus=$2 what=$3 log="$out/last_run_$1.log"
  echo "fuzz: $what for ${seconds}s"
  if ! "$out/$target" "$corpus" -max_total_time="$seconds" -max_len=131072 \
       -rss_limit_mb=2048 -malloc_limit_mb=1536 -timeout=20 -print_final_stats=1 -artifact_prefix="$out/$target-" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz: FAILED (the failing input is in $out as $target-crash-*, -leak-* or -timeout-*)"
    return 1
  fi
  grep -E "^Done|number_of_executed_units|peak_rss" "$log" || true
}

run_target load_image_fuzzer "$out/corpus" load_image_from_memory

# The recording reader: libsndfile as the program links it, the reader and the edge finder.
recording_sources=("$top/fuzz/load_recording_fuzzer.cpp" "$top"/app/sound/*.cpp "$top/platform/sound_file.cpp"
                   "$top/platform/linux/sndfile_reader.cpp")
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top" "${recording_sources[@]}" -lsndfile -o "$out/load_recording_fuzzer"
recording_seeds=("$top"/tests/data/recordings/*.{wav,flac})
[ -f "${recording_seeds[0]}" ] || { echo "fuzz: no seed recordings in $top/tests/data/recordings"; exit 1; }
cp -n "${recording_seeds[@]}" "$out/recordings/" 2>/dev/null || true
run_target load_recording_fuzzer "$out/recordings" "open_recording and the edge finder"
