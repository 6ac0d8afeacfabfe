#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and the address and
# undefined-behaviour sanitizers) and runs each for a bounded time: the
# picture loader on a corpus seeded from the BMP Suite in tests/data and the
# program's own pictures, the session file's reader on real session files
# from tests/data/sessions, the recording reader with the edge finder behind
# it on one seeded from the recordings in tests/data/recordings.
# Usage: fuzz/build_and_run.sh [seconds per target, default 60].
# Exit code 77 means skipped (no clang++), which scripts/test counts as a failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 77
fi
out="$top/build-fuzz"
mkdir -p "$out/corpus" "$out/sessions" "$out/recordings"

build() {
  local target=$1; shift
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$top" "$@" -o "$out/$target"
}

# Runs a target on its corpus for the time given; prints the failing input's place on failure.
run() {
  local target=$1 corpus=$2 max_len=$3 log="$out/$1.log"
  echo "fuzz: $target for ${seconds}s"
  if ! "$out/$target" "$corpus" -max_total_time="$seconds" -max_len="$max_len" \
       -rss_limit_mb=2048 -malloc_limit_mb=1536 -timeout=20 -print_final_stats=1 -artifact_prefix="$out/$target-" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "fuzz: FAILED (the failing input is in $out as $target-crash-*, -leak-* or -timeout-*)"
    exit 1
  fi
  grep -E "^Done|number_of_executed_units|peak_rss" "$log" || true
}

# The picture loader and what it draws with, and the base it stands on (no Qt).
sources=("$top/fuzz/load_image_fuzzer.cpp")
for f in "$top"/runtime/graphics/images/{image_object,image_library,image_create,image_load,image_display,icon_decode}.cpp \
         "$top"/runtime/graphics/bmp/bmp_decode*.cpp "$top"/runtime/graphics/raster/*.cpp \
         "$top"/runtime/base/{heap,registry,block_pool,shared_pools,run_once}.cpp; do
  sources+=("$f")
done
build load_image_fuzzer "${sources[@]}"

# The session file's reader and writer, the judging, and the calendar they use.
build load_session_fuzzer "$top/fuzz/load_session_fuzzer.cpp" \
  "$top"/app/session/{session_read,session_digit_record,session_fields,session_records,session_line}.cpp \
  "$top"/app/judge/*.cpp "$top/runtime/base/dates.cpp"

seed_dir="$top/tests/data/bmpsuite"
seeds=("$seed_dir"/{g,q,b}/*.bmp)
[ -f "${seeds[0]}" ] || { echo "fuzz: no seed files in $seed_dir"; exit 1; }
for f in "${seeds[@]}" "$top"/assets/*.ico "$top"/assets/*.bmp; do
  [ -f "$f" ] && cp -n "$f" "$out/corpus/" 2>/dev/null || true
done
sessions=("$top"/tests/data/sessions/*.waehlprobe)
[ -f "${sessions[0]}" ] || { echo "fuzz: no session files in $top/tests/data/sessions"; exit 1; }
cp -n "${sessions[@]}" "$out/sessions/" 2>/dev/null || true

run load_image_fuzzer "$out/corpus" 131072
run load_session_fuzzer "$out/sessions" 65536

# The recording reader: libsndfile as the program links it, the reader and the edge finder.
recording_sources=("$top/fuzz/load_recording_fuzzer.cpp" "$top"/app/sound/*.cpp "$top/platform/sound_file.cpp"
                   "$top/platform/linux/sndfile_reader.cpp")
build load_recording_fuzzer "${recording_sources[@]}" -lsndfile
recording_seeds=("$top"/tests/data/recordings/*.{wav,flac})
[ -f "${recording_seeds[0]}" ] || { echo "fuzz: no seed recordings in $top/tests/data/recordings"; exit 1; }
cp -n "${recording_seeds[@]}" "$out/recordings/" 2>/dev/null || true
run load_recording_fuzzer "$out/recordings" 131072
