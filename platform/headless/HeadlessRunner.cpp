/*
 * Drives the engine frame by frame at a fixed step, with a recorder installed as the audio device.
 * Pointer and BackKey queue their event and then go through RunFrames, which asks QuitIfSignalled
 * before each frame.
 */
#include "platform/headless/HeadlessRunner.h"

#include <memory>

#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignal.h"
#include "platform/render/Screen.h"

namespace sky {

HeadlessRunner::HeadlessRunner(Engine& engine, HeadlessOptions options) : engine_(engine) {
  Screen::SetResolution(options.width, options.height);
  auto recorder = std::make_unique<HeadlessAudio>();
  // Taken before the move below, which leaves `recorder` empty.
  recorder_ = recorder.get();
  AudioDevice::Set(std::move(recorder));
}

HeadlessRunner::~HeadlessRunner() {
  // Clears the slot only while it still holds this runner's recorder, so a device set later stays.
  if (HeadlessAudio::Installed() == recorder_) AudioDevice::Set(nullptr);
}

bool HeadlessRunner::QuitIfSignalled() {
  if (const int signal = QuitSignalReceived(); signal != 0 && !engine_.quitRequested()) {
    Debug::Log("Quitting on signal " + std::to_string(signal));
    engine_.Quit();
  }
  return engine_.quitRequested();
}

long HeadlessRunner::RunFrames(long count) {
  long ran = 0;
  // Once a quit is requested no further frame starts, so the result can be 0.
  for (; ran < count && !QuitIfSignalled(); ++ran) engine_.Frame(kFixedStep);
  return ran;
}

void HeadlessRunner::Pointer(PointerEvent::Type type, Vector2 screenPoint) {
  engine_.System<InputSystem>().Queue({type, screenPoint, pointerDevice_});
  RunFrames(1);
}

void HeadlessRunner::BackKey() {
  engine_.System<InputSystem>().QueueBackKey();
  RunFrames(1);
}

}  // namespace sky
