#pragma once
#include <cstdint>

namespace sky {

// What the last frame cost the GPU side; the bench and the tests read it.
struct RenderStats {
  int drawCalls = 0;        // every glDraw* call of the frame
  int meshBatches = 0;      // instanced mesh draws (opaque + transparent)
  int meshInstances = 0;    // mesh renderers drawn
  int culledInstances = 0;  // mesh renderers outside the view or hidden behind an occluding ball
  int transparentInstances = 0;
  int particles = 0;
  int uiQuads = 0;
  int textureUploads = 0;
  int atlasPages = 0;  // pages of the shared texture atlas
  std::uint64_t glErrors = 0;  // GL errors seen in this frame
};

}  // namespace sky
