#pragma once
// Measurements shared by the sound tests: loading the game's content, levels, fingerprints.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "art/sound/GameSounds.h"
#include "art/sound/MusicCatalogueLoader.h"
#include "platform/audio/PcmBuffer.h"

namespace sky::sound_test {

inline std::string ReadContent(const std::string& fileName) {
  std::ifstream in(std::string(SKYLOFT_DATA_DIR) + "/content/" + fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game's music catalogue, read once.
inline const std::vector<MusicTrack>& Catalogue() {
  static const std::vector<MusicTrack> tracks = LoadMusicCatalogue(ReadContent("music.json")).value;
  return tracks;
}

// A shipped sound made the way `skyloft --render-sound` makes it, once per test binary (a track takes a good part
// of a second, far more under the sanitizers). Null when no sound has that name.
inline std::shared_ptr<const PcmBuffer> ShippedPcm(const std::string& nameOrTrackId) {
  static std::map<std::string, std::shared_ptr<const PcmBuffer>> made;
  auto& pcm = made[nameOrTrackId];
  if (!pcm) {
    if (AudioClip clip = GameSounds::Find(nameOrTrackId)) pcm = clip.pcm();
  }
  return pcm;
}

inline int PeakOf(const PcmBuffer& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// RMS of frames [begin, end) over both channels, in full-scale units (1.0 = 32767).
inline double RmsOf(const PcmBuffer& pcm, std::size_t beginFrame, std::size_t endFrame) {
  double sum = 0.0;
  const std::size_t channels = static_cast<std::size_t>(pcm.channels);
  for (std::size_t i = beginFrame * channels; i < endFrame * channels && i < pcm.samples.size(); ++i) {
    const double s = pcm.samples[i] / 32767.0;
    sum += s * s;
  }
  const double count = static_cast<double>((endFrame - beginFrame) * channels);
  return count > 0 ? std::sqrt(sum / count) : 0.0;
}

inline uint64_t HashOf(const PcmBuffer& pcm) {
  uint64_t hash = 1469598103934665603ull;
  for (int16_t s : pcm.samples) hash = (hash ^ static_cast<uint16_t>(s)) * 1099511628211ull;
  return hash;
}

// Share of the energy in eight octave-wide bands from the top (11 .. 22 kHz) down to 86 .. 172 Hz, then all below,
// then the length, from the mono mix: a coarse picture of what a sound is (a thud lives low, a sparkle high).
inline std::vector<double> FingerprintOf(const PcmBuffer& pcm) {
  const std::size_t frames = pcm.frames();
  std::vector<double> mono(frames);
  for (std::size_t i = 0; i < frames; ++i) mono[i] = (pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65534.0;
  // Octave bands by repeated halving: the detail left at each level of a Haar pyramid.
  std::vector<double> bands;
  std::vector<double> level = mono;
  double total = 0.0;
  for (int band = 0; band < 8 && level.size() >= 2; ++band) {
    std::vector<double> coarse(level.size() / 2);
    double energy = 0.0;
    for (std::size_t i = 0; i < coarse.size(); ++i) {
      coarse[i] = (level[2 * i] + level[2 * i + 1]) / 2.0;
      const double detail = (level[2 * i] - level[2 * i + 1]) / 2.0;
      energy += detail * detail * std::pow(2.0, band);
    }
    bands.push_back(energy);
    total += energy;
    level = std::move(coarse);
  }
  double below = 0.0;
  for (double c : level) below += c * c * 256.0;
  bands.push_back(below);
  total += below;
  for (double& b : bands) b = total > 0 ? b / total : 0.0;
  bands.push_back(pcm.seconds() / 3.0);
  return bands;
}

inline double DistanceOf(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

}  // namespace sky::sound_test
