// libFuzzer target for the key-value store decoder and the preference file decoder: arbitrary bytes must never crash
// them, and whatever they salvage must survive a write and a second read unchanged and clean.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/StoreCodec.h"
#include "platform/store/PreferenceFile.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void CheckStoreRoundTrip(std::string_view text) {
  const sky::DecodedStore first = sky::DecodeStore(text);
  const std::string written = sky::EncodeStore(first.value);
  const sky::DecodedStore second = sky::DecodeStore(written);
  Require(second.problems.empty());
  Require(second.value.strings == first.value.strings);
  Require(second.value.integers == first.value.integers);
  const auto& a = first.value.floats.entries();
  const auto& b = second.value.floats.entries();
  Require(a.size() == b.size());
  for (std::size_t i = 0; i < a.size(); ++i) Require(a[i].first == b[i].first && SameFloat(a[i].second, b[i].second));
  Require(sky::EncodeStore(second.value) == written);
}

void CheckPreferencesRoundTrip(std::string_view text) {
  const sky::DecodedPreferences first = sky::DecodePreferences(text);
  const sky::DecodedPreferences second = sky::DecodePreferences(sky::EncodePreferences(first.value));
  Require(second.problems.empty());
  Require(second.value == first.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckStoreRoundTrip(text);
  CheckPreferencesRoundTrip(text);
  return 0;
}
