/*
 * Owns the process's one audio device and creates a headless recorder whenever Current() finds
 * none, so callers always get a device. The helpers below bring requested values into playable
 * ranges.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/HeadlessAudio.h"

namespace sky {
namespace {

std::unique_ptr<AudioDevice>& CurrentSlot() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

constexpr float kMinimumPitch = 0.01f;

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void AudioDevice::Set(std::unique_ptr<AudioDevice> device) { CurrentSlot() = std::move(device); }

AudioDevice& AudioDevice::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<HeadlessAudio>();
  return *slot;
}

float SanitizedVolume(float volume) { return std::clamp(FiniteOr(volume, 1.0f), 0.0f, 1.0f); }

EffectRequest SanitizedEffect(EffectRequest request) {
  request.delaySeconds = std::max(FiniteOr(request.delaySeconds, 0.0f), 0.0f);
  request.volume = SanitizedVolume(request.volume);
  request.pitch = std::max(FiniteOr(request.pitch, 1.0f), kMinimumPitch);
  return request;
}

}  // namespace sky
