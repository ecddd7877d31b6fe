#pragma once
#include <span>

#include "platform/audio/PcmBuffer.h"

namespace sky {

// Who is listening: the full band as on headphones, or a phone's small speaker, which gives almost nothing below
// about 400 Hz (modelled as a 24 dB/octave high-pass there, ahead of the meter).
enum class Listener { FullBand, PhoneSpeaker };

// Below any real sound: what silence reads.
inline constexpr double kSilentLufs = -120.0;

// Loudness as ears judge it (ITU-R BS.1770: K-weighted mean square, summed over the channels, in LUFS).
struct Loudness {
  double integrated = kSilentLufs;       // over 400 ms blocks, 75 % overlap, gated at -70 LUFS and 10 LU below
  double loudestMomentary = kSilentLufs;  // the loudest 400 ms
  double loudestShortTerm = kSilentLufs;  // the loudest 3 s
};

// A clip shorter than one 400 ms block is measured as if followed by silence, as a short sound is heard.
// `right` may be empty for a mono signal.
Loudness MeasureLoudness(std::span<const float> left, std::span<const float> right, int sampleRate, Listener listener);
Loudness MeasureLoudness(const PcmBuffer& pcm, Listener listener);

// 20 log10 of the largest |sample| (full scale = 0 dBFS), and of the mean of each channel (the worse one).
double PeakDbfs(const PcmBuffer& pcm);
double DcOffsetDbfs(const PcmBuffer& pcm);

}  // namespace sky
