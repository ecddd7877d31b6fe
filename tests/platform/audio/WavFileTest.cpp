/*
 * Encodes small PCM buffers with EncodeWav and checks the header fields and every sample at fixed
 * byte offsets, for a stereo, a mono and an empty clip.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace sky {
namespace {

// Reads a little-endian number by going from the last byte to the first: the bytes 44 AC give
// 0xAC44, which is 44100. The uint8_t cast keeps a negative char from spreading its sign bits over
// the value.
uint32_t Read(const std::string& bytes, std::size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

struct WavCase {
  int sampleRate;
  int channels;
  std::vector<int16_t> samples;
};

class WavFile : public testing::TestWithParam<WavCase> {};

TEST_P(WavFile, HeaderDescribesTheClipAndTheSamplesFollowUnchanged) {
  PcmBuffer pcm{GetParam().sampleRate, GetParam().channels, GetParam().samples};
  const std::string wav = EncodeWav(pcm);
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  ASSERT_EQ(wav.size(), 44u + dataBytes);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data, so eight
  // samples give 52.
  EXPECT_EQ(Read(wav, 4, 4), 36u + dataBytes);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Read(wav, 16, 4), 16u);
  EXPECT_EQ(Read(wav, 20, 2), 1u) << "integer PCM";
  EXPECT_EQ(Read(wav, 22, 2), static_cast<uint32_t>(pcm.channels));
  EXPECT_EQ(Read(wav, 24, 4), static_cast<uint32_t>(pcm.sampleRate));
  EXPECT_EQ(Read(wav, 28, 4), static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2)) << "bytes per second";
  EXPECT_EQ(Read(wav, 32, 2), static_cast<uint32_t>(pcm.channels * 2)) << "bytes per frame";
  EXPECT_EQ(Read(wav, 34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(Read(wav, 40, 4), dataBytes);
  for (std::size_t i = 0; i < pcm.samples.size(); ++i)
    EXPECT_EQ(static_cast<int16_t>(Read(wav, 44 + 2 * i, 2)), pcm.samples[i]) << "sample " << i;
}

// 258 is 0x0102 and would read as 513 with its bytes swapped.
INSTANTIATE_TEST_SUITE_P(Clips, WavFile,
                         testing::Values(WavCase{44100, 2, {0, 1, -1, 32767, -32768, 258, -259, 12345}},
                                         WavCase{22050, 1, {-32768, 0, 32767}}, WavCase{44100, 2, {}}));

}  // namespace
}  // namespace sky
