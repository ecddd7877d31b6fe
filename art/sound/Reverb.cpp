/*
 * Computes the wet signal of a room and of an echo. Both build their delay lines silent and hand
 * RunWet a step that reads and updates them, so frames must be processed in order. The room feeds
 * the mono sum to two channels, each with parallel combs followed by all-passes in series, while
 * the echo crosses two delay lines.
 */
#include "art/sound/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky {
namespace {

// A ring buffer where Read returns the slot that the next Write replaces. Reading before writing
// therefore gives a delay of exactly `length` samples; the minimum of one keeps the buffer from
// being empty.
class DelayLine {
 public:
  explicit DelayLine(int length) : buffer_(static_cast<std::size_t>(std::max(1, length)), 0.0f) {}
  float Read() const { return buffer_[index_]; }
  void Write(float value) {
    buffer_[index_] = value;
    if (++index_ == buffer_.size()) index_ = 0;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

class Comb {
 public:
  Comb(int length, float feedback, float damping) : line_(length), feedback_(feedback), damping_(damping) {}
  float Process(float input) {
    const float out = line_.Read();
    // A low-pass inside the feedback path: higher damping keeps more of the previous value, so
    // treble dies away faster than bass on every trip.
    filtered_ = out + (filtered_ - out) * damping_;
    line_.Write(input + filtered_ * feedback_);
    return out;
  }

 private:
  DelayLine line_;
  float feedback_, damping_;
  float filtered_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(int length) : line_(length) {}
  float Process(float input) {
    const float delayed = line_.Read();
    line_.Write(input + delayed * 0.5f);
    return delayed - input;
  }

 private:
  DelayLine line_;
};

// One side of the room.
class ReverbChannel {
 public:
  ReverbChannel(int spread, float roomSize, float scale) {
    constexpr std::array<int, 4> combLengths = {1116, 1188, 1277, 1356};
    constexpr std::array<int, 2> allPassLengths = {556, 441};
    // Lengths are in samples at 44100 Hz and scaled to the real rate: at 48000, 1116 becomes 1214.
    // The room size serves directly as the comb feedback.
    for (int length : combLengths) combs_.emplace_back(static_cast<int>((length + spread) * scale), roomSize, 0.3f);
    for (int length : allPassLengths) allPasses_.emplace_back(static_cast<int>((length + spread) * scale));
  }
  float Process(float input) {
    float sum = 0.0f;
    for (Comb& comb : combs_) sum += comb.Process(input);
    for (AllPass& allPass : allPasses_) sum = allPass.Process(sum);
    return sum * 0.25f;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
};

// Runs `step(inputLeft, inputRight) -> (outLeft, outRight)` over the bus. On a loop it first runs over the last
// `warmUpFrames` of it, so the tail of the loop's end is already ringing when the start is processed.
template <typename Step>
Mixer RunWet(const Mixer& bus, std::size_t warmUpFrames, Step step) {
  const std::size_t n = bus.frames();
  Mixer wet(n, bus.looping());
  if (bus.looping()) {
    // The results are dropped here; only the state left in the delay lines matters. A loop shorter
    // than the warm-up is run through once in full.
    for (std::size_t i = n - std::min(n, warmUpFrames); i < n; ++i) step(bus.left()[i], bus.right()[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    auto [l, r] = step(bus.left()[i], bus.right()[i]);
    wet.left()[i] = l;
    wet.right()[i] = r;
  }
  return wet;
}

// Frames a feedback loop of `delayFrames` needs to fall 60 dB.
std::size_t RingOutFrames(float delayFrames, float feedback) {
  // The clamp keeps the logarithm finite and away from zero. Feedback 0.5 needs about 10 repeats,
  // so a delay of 1000 frames gives roughly 10,966.
  const float repeats = std::log(0.001f) / std::log(std::clamp(feedback, 0.01f, 0.99f));
  return static_cast<std::size_t>(delayFrames * (repeats + 1.0f));
}

}  // namespace

Mixer ReverbOf(const Mixer& bus, float roomSize, int sampleRate) {
  const float scale = static_cast<float>(sampleRate) / 44100.0f;
  const float feedback = std::clamp(roomSize, 0.0f, 0.95f);
  ReverbChannel left(0, feedback, scale), right(23, feedback, scale);
  // 1400 covers the longest comb, 1356 plus the right side's spread of 23.
  const std::size_t warmUp = RingOutFrames(1400.0f * scale, feedback);
  return RunWet(bus, warmUp, [&](float l, float r) {
    const float mono = (l + r) * 0.5f;
    return std::pair{left.Process(mono), right.Process(mono)};
  });
}

Mixer EchoOf(const Mixer& bus, float delaySeconds, float feedback, int sampleRate) {
  const int length = std::max(1, static_cast<int>(delaySeconds * static_cast<float>(sampleRate)));
  DelayLine toLeft(length), toRight(length);
  const float fb = std::clamp(feedback, 0.0f, 0.9f);
  float darkLeft = 0.0f, darkRight = 0.0f;
  const std::size_t warmUp = RingOutFrames(static_cast<float>(length), fb * 0.75f);
  return RunWet(bus, warmUp, [&](float l, float r) {
    // Both lines are read before either is written. The input enters only the right line, so the
    // first repeat sounds on the right after `length` frames and the second on the left after
    // twice that.
    const float outLeft = toLeft.Read();
    const float outRight = toRight.Read();
    darkLeft += 0.5f * (outLeft - darkLeft);
    darkRight += 0.5f * (outRight - darkRight);
    // Each side's echo feeds the other side's line: repeats bounce left and right.
    toRight.Write((l + r) * 0.5f + darkLeft * fb);
    toLeft.Write(darkRight * fb);
    return std::pair{outLeft, outRight};
  });
}

}  // namespace sky
