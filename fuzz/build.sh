#!/usr/bin/env bash
# Builds the libFuzzer targets into OUTDIR (default build-fuzz): clang++ straight from the sources they need, no CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-fuzz}
mkdir -p "$out/obj"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Wall -Wextra -Wpedantic -I"$root")

# Compiles each source to its own object in parallel, then links the target.
build_target() {
  local name=$1
  shift
  local objects=() pids=()
  for source in "$@"; do
    local object="$out/obj/${name}-$(echo "$source" | tr '/' '_').o"
    clang++ "${flags[@]}" -c "$root/$source" -o "$object" &
    pids+=($!)
    objects+=("$object")
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  clang++ "${flags[@]}" "${objects[@]}" -o "$out/$name"
  echo "built $out/$name"
}

build_target store_decoder_fuzz \
  fuzz/store_decoder_fuzz.cpp \
  persistence/StoreCodec.cpp \
  platform/store/PreferenceFile.cpp \
  platform/json/FlatObjectReader.cpp \
  platform/json/Json.cpp \
  platform/json/JsonDepth.cpp \
  platform/json/FloatText.cpp \
  platform/files/Loaded.cpp \
  platform/core/Log.cpp \
  platform/text/Utf8.cpp

build_target localization_reader_fuzz \
  fuzz/localization_reader_fuzz.cpp \
  presentation/LocalizationTable.cpp \
  platform/files/Loaded.cpp \
  platform/core/Log.cpp \
  platform/json/Json.cpp \
  platform/json/JsonDepth.cpp \
  platform/text/Utf8.cpp

build_target board_save_fuzz \
  fuzz/board_save_fuzz.cpp \
  persistence/BoardSaveCodec.cpp \
  platform/json/Json.cpp \
  platform/json/JsonDepth.cpp \
  platform/json/FloatText.cpp \
  platform/text/Utf8.cpp

build_target figure_catalogue_fuzz \
  fuzz/figure_catalogue_fuzz.cpp \
  board/FigureCatalogue.cpp \
  board/FigureDeal.cpp \
  board/core/FigureDeal.cpp \
  board/FigureGeometry.cpp \
  board/FigureListing.cpp \
  platform/json/EntryFields.cpp \
  platform/core/Random.cpp \
  platform/files/Loaded.cpp \
  platform/core/Log.cpp \
  platform/json/Json.cpp \
  platform/json/JsonDepth.cpp \
  platform/json/FloatText.cpp \
  platform/text/Utf8.cpp

build_target replay_record_fuzz \
  fuzz/replay_record_fuzz.cpp \
  board/core/BoardGame.cpp \
  board/core/BoardRules.cpp \
  board/core/BoardSaveRecord.cpp \
  board/core/BoardState.cpp \
  board/core/FigureDeal.cpp \
  board/core/GameRecord.cpp
