#pragma once
#include "platform/core/Component.h"

namespace sky {

// The look of a placement preview: a ghost of the cube where a held figure's cube would land, with a bright frame
// under it. The board puts current-floor markers at the cube's centre and next-floor markers on top of the cube
// below; the ghost is moved to where the cube itself would stand in both cases.
class PlacementMarker : public Component {
 public:
  void Awake() override { Place(); }
  void Update() override { Place(); }

 private:
  void Place();
};

}  // namespace sky
