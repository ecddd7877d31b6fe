#include "art/icon/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/looks/CubeTexture.h"

namespace sky {
namespace {

struct IconPoint {
  float x, y;
};

// Isometric view from the (1, 1, 1) side, one cube edge long; y grows down the picture.
IconPoint ProjectIsometric(float x, float y, float z) {
  constexpr float kCos30 = 0.8660254f;
  return {(x - z) * kCos30, (x + z) * 0.5f - y};
}

IconPoint IconMinus(IconPoint a, IconPoint b) { return {a.x - b.x, a.y - b.y}; }

// A cube's face on the picture: a parallelogram from `origin` along `s` and `t` (the texture's x and y).
struct IconFace {
  IconPoint origin, s, t;
  float light;
  const std::vector<std::uint8_t>* texture;
  int textureSize;
};

// Four cubes on the ground and one on the one at the back: a tower begun on the board. The cubes take the looks in
// this order (the one under the top cube is hidden, so it comes last).
constexpr std::array<std::array<int, 3>, 5> kCubeCells = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}}};
constexpr float kTopLight = 1.0f, kRightLight = 0.8f, kLeftLight = 0.64f;

// The faces seen from the viewer, back to front: a cube further along x + y + z is nearer and drawn later.
std::vector<IconFace> TowerFaces(const std::vector<std::vector<std::uint8_t>>& textures, int textureSize) {
  std::array<std::size_t, kCubeCells.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto depth = [](std::size_t i) { return kCubeCells[i][0] + kCubeCells[i][1] + kCubeCells[i][2]; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth(a) < depth(b); });
  const IconPoint alongX = IconMinus(ProjectIsometric(1, 0, 0), ProjectIsometric(0, 0, 0));
  const IconPoint alongZ = IconMinus(ProjectIsometric(0, 0, 1), ProjectIsometric(0, 0, 0));
  const IconPoint down = IconMinus(ProjectIsometric(0, 0, 0), ProjectIsometric(0, 1, 0));
  std::vector<IconFace> faces;
  for (const std::size_t index : order) {
    const auto& cell = kCubeCells[index];
    const float x = static_cast<float>(cell[0]), y = static_cast<float>(cell[1]), z = static_cast<float>(cell[2]);
    const auto* texture = &textures[index % textures.size()];
    faces.push_back({ProjectIsometric(x, y + 1, z), alongX, alongZ, kTopLight, texture, textureSize});
    faces.push_back({ProjectIsometric(x + 1, y + 1, z), alongZ, down, kRightLight, texture, textureSize});
    faces.push_back({ProjectIsometric(x, y + 1, z + 1), alongX, down, kLeftLight, texture, textureSize});
  }
  return faces;
}

struct IconSample {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied by a
};

// The face's shaded texel under p, when p falls on the face.
bool ShadeOnFace(const IconFace& face, IconPoint p, IconSample& out) {
  const IconPoint d = IconMinus(p, face.origin);
  const float det = face.s.x * face.t.y - face.s.y * face.t.x;
  const float u = (d.x * face.t.y - d.y * face.t.x) / det;
  const float v = (face.s.x * d.y - face.s.y * d.x) / det;
  if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
  const int tx = std::min(face.textureSize - 1, static_cast<int>(u * static_cast<float>(face.textureSize)));
  const int ty = std::min(face.textureSize - 1, static_cast<int>(v * static_cast<float>(face.textureSize)));
  const std::uint8_t* texel = &(*face.texture)[(static_cast<std::size_t>(ty) * face.textureSize + tx) * 4];
  out = {texel[0] / 255.f * face.light, texel[1] / 255.f * face.light, texel[2] / 255.f * face.light, 1};
  return true;
}

// The tile: a square with rounded corners filling the picture but for a thin margin, sky from top to bottom.
bool ShadeOnTile(const GameIconLook& look, float x, float y, int size, IconSample& out) {
  const float side = static_cast<float>(size), margin = side * 0.04f, radius = side * 0.2f;
  const float cx = std::clamp(x, margin + radius, side - margin - radius);
  const float cy = std::clamp(y, margin + radius, side - margin - radius);
  if (std::hypot(x - cx, y - cy) > radius) return false;
  const float t = std::clamp((y - margin) / (side - 2 * margin), 0.f, 1.f);
  const auto mix = [t](std::uint8_t top, std::uint8_t bottom) { return (top + (bottom - top) * t) / 255.f; };
  out = {mix(look.skyTop.r, look.skyBottom.r), mix(look.skyTop.g, look.skyBottom.g),
         mix(look.skyTop.b, look.skyBottom.b), 1};
  return true;
}

// The tower's picture bounds: x from -2 to 2 edges of cos 30 degrees, y from -2 (the top cube) to 2 (the front
// corner on the ground); scaled to 70% of the picture and centred.
struct TowerPlacement {
  float scale, offsetX, offsetY;
};

TowerPlacement PlaceTower(int size) {
  const float side = static_cast<float>(size);
  const float scale = side * 0.7f / 4.f;
  return {scale, side * 0.5f, side * 0.5f};
}

}  // namespace

std::vector<std::uint8_t> DrawGameIcon(const GameIconLook& look, int size) {
  if (size <= 0 || look.cubes.empty()) return {};
  const TowerPlacement place = PlaceTower(size);
  const int textureSize = std::clamp(static_cast<int>(place.scale * 2), 16, kCubeTextureSize);
  std::vector<std::vector<std::uint8_t>> textures;
  for (const CubeLook& cube : look.cubes)
    textures.push_back(PaintCubeFace(cube, textureSize, static_cast<std::uint32_t>(textures.size() + 1)));
  const std::vector<IconFace> faces = TowerFaces(textures, textureSize);

  constexpr int kSamples = 4;  // per side of a pixel, for smooth edges
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      IconSample sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples;
          IconSample sample;
          ShadeOnTile(look, x, y, size, sample);
          const IconPoint onTower = {(x - place.offsetX) / place.scale, (y - place.offsetY) / place.scale};
          for (const IconFace& face : faces) ShadeOnFace(face, onTower, sample);
          sum = {sum.r + sample.r, sum.g + sample.g, sum.b + sample.b, sum.a + sample.a};
        }
      }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
      const float alpha = sum.a / (kSamples * kSamples);
      const auto channel = [&](float premultiplied) {
        return static_cast<std::uint8_t>(std::lround(alpha > 0 ? std::min(1.f, premultiplied / sum.a) * 255 : 0));
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  return pixels;
}

}  // namespace sky
