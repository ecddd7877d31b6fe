#pragma once
#include <cstdint>

namespace sky {

// Numbers the showings of rewarded videos as they are asked for, so that a grant pays only for the showing it was
// registered for. At most one showing is open (on screen, not yet closed); a showing that could not be shown is
// over as soon as it is recorded. The numbers belong to the current engine.
class RewardedShowings {
 public:
  using Id = std::uint64_t;  // 0 is no showing

  static Id BeginShown();      // a video went on screen; a showing still open is over
  static Id RecordNotShown();  // a video was asked for and nothing could be shown
  static void EndOpen();       // the open video closed

  static Id latest();
  static Id open();
  static bool IsOpen(Id id) { return id != 0 && id == open(); }
};

}  // namespace sky
