#pragma once
#include "platform/core/LoopSettings.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace sky {

class Engine;
class HeadlessAudio;

struct HeadlessOptions {
  int width = kDefaultScreenWidth;  // the screen, in pixels, as the desktop window would have it
  int height = kDefaultScreenHeight;
};

// The headless backend's frame loop, a peer of the desktop one: a fixed 60 Hz clock, a screen of the window's
// size, input queued as a backend would deliver it and a sound recorder in place of a sound device. The scenario
// runner, the autoplay bot and in-process tests drive the game through it.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, HeadlessOptions options = {});
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Runs up to `count` frames at the fixed step and returns how many ran: it stops when the game quits,
  // and a quit signal makes the game quit first.
  long RunFrames(long count);
  // One pointer event or back key, then the frame that sees it.
  void Pointer(PointerEvent::Type type, Vector2 screenPoint);
  void BackKey();
  // What the pointer events are made with from now on: a finger unless told otherwise.
  void SetPointerDevice(PointerEvent::Device device) { pointerDevice_ = device; }
  // Quits the game through the engine when a quit signal came; true when the game is quitting.
  bool QuitIfSignalled();

  Engine& engine() { return engine_; }
  HeadlessAudio& sounds() { return *recorder_; }

 private:
  Engine& engine_;
  HeadlessAudio* recorder_;  // owned by the audio device slot while this runner lives
  PointerEvent::Device pointerDevice_ = PointerEvent::Device::Touch;
};

}  // namespace sky
