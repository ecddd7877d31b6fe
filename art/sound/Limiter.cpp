#include "art/sound/Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace sky {
namespace {

constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.06;

// The gain each frame may have at most so it stays under the ceiling, laid out so that every window the limiter
// looks at is a plain stretch: a looping bus twice over plus its start, a plain one between stretches of silence.
struct GainTrack {
  std::vector<float> allowed;
  std::size_t first = 0;  // where the bus's frame 0 is
};

GainTrack AllowedGains(const Mixer& bus, float ceiling, std::size_t lookAhead) {
  const std::size_t n = bus.frames();
  std::vector<float> own(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float peak = std::max(std::fabs(bus.left()[i]), std::fabs(bus.right()[i]));
    own[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  GainTrack track;
  if (bus.looping() && n >= 2 * lookAhead) {
    track.allowed = own;
    track.allowed.insert(track.allowed.end(), own.begin(), own.end());
    for (std::size_t i = 0; i < lookAhead; ++i) track.allowed.push_back(own[i % n]);
    track.first = n;  // the first copy only lets the release settle as it would after the loop's end
  } else {
    track.allowed.assign(lookAhead, 1.0f);
    track.allowed.insert(track.allowed.end(), own.begin(), own.end());
    track.allowed.insert(track.allowed.end(), lookAhead, 1.0f);
    track.first = lookAhead;
  }
  return track;
}

// out[i] = the smallest of in[i .. i + window).
std::vector<float> ForwardMinimum(const std::vector<float>& in, std::size_t window) {
  std::vector<float> out(in.size());
  std::deque<std::size_t> candidates;  // indices whose values rise from front to back
  for (std::size_t k = in.size(); k-- > 0;) {
    while (!candidates.empty() && in[candidates.back()] >= in[k]) candidates.pop_back();
    candidates.push_back(k);
    while (candidates.front() >= k + window) candidates.pop_front();
    out[k] = in[candidates.front()];
  }
  return out;
}

}  // namespace

void LimitPeaks(Mixer& bus, float ceiling, int sampleRate) {
  if (bus.frames() == 0 || bus.Peak() <= ceiling) return;
  const auto lookAhead = std::max<std::size_t>(1, static_cast<std::size_t>(kLookAheadSeconds * sampleRate));
  const GainTrack track = AllowedGains(bus, ceiling, lookAhead);
  std::vector<float> held = ForwardMinimum(track.allowed, lookAhead);
  // The gain may rise back only slowly, and never above what the coming peaks allow.
  const float recovery = 1.0f - std::exp(-1.0f / static_cast<float>(kReleaseSeconds * sampleRate));
  float gain = 1.0f;
  for (float& h : held) {
    gain = std::min(h, gain + (1.0f - gain) * recovery);
    h = gain;
  }
  // Each frame takes the mean of the last `lookAhead` held gains: every one of them already looked ahead past this
  // frame, so the mean is no more than the frame needs, and the dip is a smooth ramp instead of a step.
  double sum = 0.0;
  for (std::size_t k = track.first - lookAhead + 1; k <= track.first; ++k) sum += held[k];
  for (std::size_t i = 0; i < bus.frames(); ++i) {
    const std::size_t k = track.first + i;
    if (i > 0) sum += static_cast<double>(held[k]) - held[k - lookAhead];
    const auto g = static_cast<float>(sum / static_cast<double>(lookAhead));
    bus.left()[i] *= g;
    bus.right()[i] *= g;
  }
}

}  // namespace sky
