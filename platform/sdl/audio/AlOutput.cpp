/*
 * Plays PCM samples through OpenAL: a fixed pool of sources for effects and one separate source
 * for music. Open creates the device, the context and then the sources, and CloseAll takes them
 * down in the reverse direction, also after a partial Open. Samples enter through MakeBuffer as
 * buffer ids, which the caller attaches with StartEffect or SetMusicBuffer and later frees with
 * DeleteBuffer. OpenAL refuses to delete a buffer still attached to a source, so StopEffects or
 * SetMusicBuffer(0, ...) has to come before that. Playing state is not stored here but asked from
 * the sources each time.
 */
#include "platform/sdl/audio/AlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// Emscripten's OpenAL has the device pause extension but no alext.h to declare it.
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
#endif

#include <algorithm>
#include <climits>

namespace sky {
namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// Every source plays at the listener, unattenuated: the game's sounds have no position of their own.
void MakeNonPositional(ALuint source) {
  // A relative position of zero puts the source exactly at the listener, wherever that is, and a
  // rolloff of 0 removes any fading with distance.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

ALint SourceState(ALuint source) {
  // The preset value is what the caller gets if the query fails and writes nothing.
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

std::unique_ptr<AlOutput> AlOutput::Open(const std::string& deviceName, int effectVoices, std::string& failure) {
  std::unique_ptr<AlOutput> output(new AlOutput());
  output->device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!output->device_) {
    failure = deviceName.empty() ? "no default output device" : "no output device named '" + deviceName + "'";
    return nullptr;
  }
  output->context_ = alcCreateContext(AsDevice(output->device_), nullptr);
  if (!output->context_ || !alcMakeContextCurrent(AsContext(output->context_))) {
    failure = "the output device refused a context";
    return nullptr;  // the destructor closes what was opened
  }
  // Clears any earlier error, because alGetError keeps the first one until it is read and would
  // otherwise blame the first source.
  alGetError();
  // At least one voice is tried, even for a count of zero or less.
  for (int i = 0; i < std::max(effectVoices, 1); ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // fewer voices than asked for still works
    MakeNonPositional(source);
    output->voices_.push_back({source, 0});
  }
  alGenSources(1, &output->musicSource_);
  // Both kinds of source are required: StartEffect relies on voices_ never being empty once Open
  // has succeeded.
  if (alGetError() != AL_NO_ERROR || output->voices_.empty()) {
    // Zeroed so that CloseAll does not try to delete a source that may not exist.
    output->musicSource_ = 0;
    failure = "the output device has no sources to play on";
    return nullptr;
  }
  MakeNonPositional(output->musicSource_);
  return output;
}

AlOutput::~AlOutput() { CloseAll(); }

bool AlOutput::SetDevicePaused(bool paused) {
  auto* device = static_cast<ALCdevice*>(device_);
  // Pausing is an OpenAL Soft extension, so its functions are looked up at run time. Pause and
  // resume have the same signature, which lets one pointer type serve both.
  if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return false;
  const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
  auto call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name));
  if (!call) return false;
  call(device);
  return true;
}

void AlOutput::CloseAll() {
  if (context_) {
    for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
    if (musicSource_) alDeleteSources(1, &musicSource_);
    // A context must not be current when it is destroyed. The check leaves another object's
    // current context alone.
    if (alcGetCurrentContext() == AsContext(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
  }
  // The device closes last, since it cannot be closed while it still has a context.
  if (device_) alcCloseDevice(AsDevice(device_));
  voices_.clear();
  musicSource_ = 0;
  context_ = device_ = nullptr;
}

AlOutput::BufferId AlOutput::MakeBuffer(const PcmBuffer& pcm, std::string& failure) {
  if (pcm.channels != 1 && pcm.channels != 2) {
    failure = "it has " + std::to_string(pcm.channels) + " channels (1 or 2 can be played)";
    return 0;
  }
  if (pcm.sampleRate <= 0 || pcm.frames() == 0) {
    failure = "it has no samples";
    return 0;
  }
  // Keeps the byte count within ALsizei, a signed int. The limit is 1073741823 samples, so
  // 536870911 frames in stereo.
  if (pcm.frames() * static_cast<std::size_t>(pcm.channels) > INT_MAX / sizeof(int16_t)) {
    failure = "it is too long";
    return 0;
  }
  // Drops older errors, so the check after alBufferData speaks for this buffer alone. For example,
  // 1000 stereo frames give 1000 * 2 * 2 = 4000 bytes.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // Whole frames only: a stray sample at the end would make the size invalid for stereo.
  auto bytes = static_cast<ALsizei>(pcm.frames() * static_cast<std::size_t>(pcm.channels) * sizeof(int16_t));
  alBufferData(buffer, format, pcm.samples.data(), bytes, pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    failure = "the output device refused its samples";
    return 0;
  }
  return buffer;
}

void AlOutput::DeleteBuffer(BufferId buffer) {
  if (buffer) alDeleteBuffers(1, &buffer);
}

void AlOutput::StartEffect(BufferId buffer, float volume, float pitch) {
  // A paused voice counts as busy, because its sound is still due to continue.
  auto idle = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) {
    ALint state = SourceState(v.source);
    return state != AL_PLAYING && state != AL_PAUSED;
  });
  // With no idle voice, the lowest startOrder is the oldest sound. If three busy voices hold 4, 5
  // and 3, the third is cut off and becomes number 6.
  Voice& voice = idle != voices_.end() ? *idle
                                       : *std::min_element(voices_.begin(), voices_.end(), [](auto& a, auto& b) {
                                           return a.startOrder < b.startOrder;
                                         });
  // A source accepts a new buffer only when it is not playing or paused, so the stop comes first.
  // Gain and pitch are set on each start because the voice still has those of its previous sound.
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  alSourcef(voice.source, AL_GAIN, volume);
  alSourcef(voice.source, AL_PITCH, pitch);
  alSourcePlay(voice.source);
  voice.startOrder = ++starts_;
}

void AlOutput::StopEffects() {
  for (const Voice& voice : voices_) {
    alSourceStop(voice.source);
    // Detaching the buffer is what allows DeleteBuffer to succeed afterwards.
    alSourcei(voice.source, AL_BUFFER, 0);
  }
}

std::vector<AlOutput::SoundingVoice> AlOutput::effectsSounding() const {
  std::vector<SoundingVoice> sounding;
  for (const Voice& voice : voices_) {
    if (SourceState(voice.source) != AL_PLAYING) continue;
    SoundingVoice report;
    alGetSourcef(voice.source, AL_GAIN, &report.gain);
    alGetSourcef(voice.source, AL_PITCH, &report.pitch);
    sounding.push_back(report);
  }
  return sounding;
}

void AlOutput::SetMusicBuffer(BufferId buffer, bool loop) {
  // The stop makes the buffer change legal; the rewind then makes musicState report Ready and not
  // Ended for the new track.
  alSourceStop(musicSource_);
  alSourceRewind(musicSource_);  // back to AL_INITIAL, so a new track waits at its beginning
  alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlOutput::PlayMusic() { alSourcePlay(musicSource_); }
void AlOutput::PauseMusic() { alSourcePause(musicSource_); }
void AlOutput::SetMusicGain(float gain) { alSourcef(musicSource_, AL_GAIN, gain); }

float AlOutput::musicGain() const {
  ALfloat gain = 0;
  alGetSourcef(musicSource_, AL_GAIN, &gain);
  return gain;
}

AlOutput::MusicState AlOutput::musicState() const {
  switch (SourceState(musicSource_)) {
    case AL_PLAYING: return MusicState::Playing;
    case AL_PAUSED: return MusicState::Paused;
    // OpenAL reports stopped both after the last sample and after alSourceStop. SetMusicBuffer
    // rewinds after its stop, so Ended here means that the track ran out.
    case AL_STOPPED: return MusicState::Ended;
    default: return MusicState::Ready;
  }
}

}  // namespace sky
