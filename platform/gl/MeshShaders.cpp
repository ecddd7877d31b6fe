/*
 * Holds the GLSL ES sources of two programs, one for instanced meshes and one for the sky
 * gradient. For meshes, the vertex stage boils light, fog and material down to a factor and an
 * addend, which the fragment stage applies to one texel. The attribute locations must agree with
 * the numbers MeshPass and GpuMeshCache use, and the uniform names with those MeshPass sets. The
 * outputs of each vertex stage must match its fragment stage's inputs by name and type, or the
 * program does not link. Each string opens directly with its version line, because GLSL ES 3.00
 * allows nothing before it.
 */
#include "platform/gl/MeshShaders.h"

namespace sky::gl {

// Lighting and fog are worked out per vertex: the meshes are flat faces and finely stepped bevels, where the light
// between two vertices barely changes, so the picture is the same while each pixel only samples its texture. Under
// a software renderer that is most of a frame's cost, and it leaves the pixel stage few inputs to interpolate.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aUvRect;   // the texture's rectangle in its atlas page
layout(location = 10) in vec4 aShading;  // uv scale (x, y), 1 when unlit, the instance's mesh in a merged buffer
layout(location = 11) in float aPart;    // the mesh of a merged buffer this vertex belongs to
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, 1 when on
out vec2 vUv;
out vec4 vScale;  // the texel's colour is multiplied by this (light, fog and the material's colour, its alpha)...
out vec3 vAdd;    // ...and this is added (the glow, and the fog's colour)
flat out vec4 vUvRect;
void main() {
  if (abs(aPart - aShading.w) > 0.5) {
    // A vertex of another mesh of the merged buffer: all its triangle's corners at one point inside the view, so the
    // triangle has no area and is dropped at set-up, and the draw needs no clipping.
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
    vUv = vec2(0.0);
    vScale = vec4(0.0);
    vAdd = vec3(0.0);
    vUvRect = vec4(0.0);
    return;
  }
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vUv = aUv * aShading.xy;
  vUvRect = aUvRect;
  gl_Position = uViewProjection * world;
  if (aShading.z > 0.5) {  // unlit
    vScale = aColor;
    vAdd = aEmission.rgb;
    return;
  }
  // Inverse-transpose of a rotation-and-scale matrix without the inverse: divide by the squared scale.
  vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Sky light from above a little stronger than from below, so faces away from the sun still read apart.
  vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * diffuse;
  float visible = 1.0;
  if (uFog.z > 0.5) {
    float distance = length(world.xyz - uCameraPosition);
    visible = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
  }
  vScale = vec4(aColor.rgb * light * visible, aColor.a);
  vAdd = aEmission.rgb * visible + uFogColor * (1.0 - visible);
}
)";

// The v coordinate is flipped, so v = 1 on the mesh reads the start of the rectangle: vUv (0.25,
// 1) in the rectangle (0.5, 0, 0.5, 0.5) becomes uv (0.25, 0) and samples the page at (0.625, 0).
// Coordinates scaled past 1 stretch the edge and do not tile, which also keeps them out of
// neighbouring textures. The addend leaves alpha alone, and colour is not multiplied by alpha
// here, as the blend function of the transparent draws does that.
const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vScale;
in vec3 vAdd;
flat in vec4 vUvRect;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // Clamped as a texture of its own would be at its edges; the atlas repeats the edge pixels around every texture.
  vec2 uv = clamp(vec2(vUv.x, 1.0 - vUv.y), 0.0, 1.0);
  vec4 texel = texture(uTexture, vUvRect.xy + uv * vUvRect.zw);
  fragColor = vec4(texel.rgb * vScale.rgb + vAdd, texel.a * vScale.a);
}
)";

// Vertex 1 gets x = 4 - 1 = 3 and vertex 2 gets y = 4 - 1 = 3; every other coordinate is -1, so a
// draw of three vertices needs no attributes. The height runs from 0 to 2 over the triangle, but
// from 0 to 1 over the part on screen. With z equal to w the sky lies on the far plane, so against
// a depth buffer cleared to 1 it passes GL_LEQUAL but not GL_LESS.
const char* const kSkyVertexShader = R"(#version 300 es
out float vHeight;
void main() {
  // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The smoothstep flattens the blend near the bottom and top edges: a quarter of the way up, the
// mix holds about 0.16 of the top colour, and halfway up exactly 0.5. Alpha is mixed the same way
// as the colour.
const char* const kSkyFragmentShader = R"(#version 300 es
precision highp float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  fragColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0)));
}
)";

}  // namespace sky::gl
