#include "platform/audio/WavFile.h"

#include <cstdint>

namespace sky {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kBitsPerSample = 16;

// WAVE is little-endian whatever the machine is.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeWav(const PcmBuffer& pcm) {
  const auto channels = static_cast<uint32_t>(pcm.channels);
  const auto rate = static_cast<uint32_t>(pcm.sampleRate);
  const uint32_t blockAlign = channels * kBitsPerSample / 8;
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
  std::string out;
  out.reserve(kHeaderBytes + dataBytes);
  out += "RIFF";
  Put(out, kHeaderBytes - 8 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // the size of the format chunk that follows
  Put(out, kPcmFormat, 2);
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * blockAlign, 4);  // bytes per second
  Put(out, blockAlign, 2);
  Put(out, kBitsPerSample, 2);
  out += "data";
  Put(out, dataBytes, 4);
  // A track is millions of samples: written in place rather than appended byte by byte.
  out.resize(kHeaderBytes + dataBytes);
  char* data = out.data() + kHeaderBytes;
  for (int16_t sample : pcm.samples) {
    const auto bits = static_cast<uint16_t>(sample);
    *data++ = static_cast<char>(bits & 0xFF);
    *data++ = static_cast<char>(bits >> 8);
  }
  return out;
}

}  // namespace sky
