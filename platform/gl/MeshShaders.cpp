#include "platform/gl/MeshShaders.h"

namespace sky::gl {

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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
flat out vec4 vUvRect;
flat out float vUnlit;
void main() {
  if (abs(aPart - aShading.w) > 0.5) {
    // A vertex of another mesh of the merged buffer: put before the near plane, so its triangles are dropped unseen.
    gl_Position = vec4(0.0, 0.0, -2.0, 1.0);
    vWorld = vec3(0.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    vUv = vec2(0.0);
    vColor = vec4(0.0);
    vEmission = vec3(0.0);
    vUvRect = vec4(0.0);
    vUnlit = 0.0;
    return;
  }
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation-and-scale matrix without the inverse: divide by the squared scale.
  vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vUv = aUv * aShading.xy;
  vColor = aColor;
  vEmission = aEmission.rgb;
  vUvRect = aUvRect;
  vUnlit = aShading.z;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
flat in vec4 vUvRect;
flat in float vUnlit;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, 1 when on
out vec4 fragColor;
void main() {
  // Clamped as a texture of its own would be at its edges; the atlas repeats the edge pixels around every texture.
  vec2 uv = clamp(vec2(vUv.x, 1.0 - vUv.y), 0.0, 1.0);
  vec4 base = vColor * texture(uTexture, vUvRect.xy + uv * vUvRect.zw);
  vec3 color = base.rgb;
  if (vUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky light from above a little stronger than from below, so faces away from the sun still read apart.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    color = base.rgb * (ambient + uLightColor * diffuse) + vEmission;
    if (uFog.z > 0.5) {
      float distance = length(vWorld - uCameraPosition);
      float visible = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
      color = mix(uFogColor, color, visible);
    }
  } else {
    color += vEmission;
  }
  fragColor = vec4(color, base.a);
}
)";

const char* const kSkyVertexShader = R"(#version 300 es
out float vHeight;
void main() {
  // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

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
