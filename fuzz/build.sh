#!/usr/bin/env bash
# Builds the libFuzzer targets into OUTDIR (default build-fuzz): clang++ straight from the sources they need, no CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-fuzz}
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Wall -Wextra -Wpedantic -I"$root")

store_sources=(
  fuzz/store_decoder_fuzz.cpp
  persistence/StoreCodec.cpp
  platform/store/PreferenceFile.cpp
  platform/json/FlatObjectReader.cpp
  platform/json/Json.cpp
  platform/json/JsonDepth.cpp
  platform/json/FloatText.cpp
)
clang++ "${flags[@]}" "${store_sources[@]/#/$root/}" -o "$out/store_decoder_fuzz"
echo "built $out/store_decoder_fuzz"
