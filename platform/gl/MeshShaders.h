#pragma once

namespace sky::gl {

// Lit mesh shader, one instance per mesh renderer: the model matrix (locations 3-6), colour (7) and
// emission (8) come from the instance buffer.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
// Full-screen sky gradient, drawn behind everything (no vertex buffers: gl_VertexID).
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace sky::gl
