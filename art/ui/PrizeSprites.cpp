/*
 * Draws five small pictures from formulas instead of image files. Each shape function tells how
 * far a point lies inside its outline, in pixels from the centre with y upwards, and builds that
 * from simple parts joined by ShapeUnion and ShapeCut. PaintPrize samples the shape at every pixel
 * centre, turns the distance into alpha and registers the texture under its name.
 */
#include "art/ui/PrizeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace sky::art {
namespace {

// The shapes use fixed pixel numbers for this size, with coordinates from -63.5 to 63.5; a new
// size would not scale them.
constexpr int kPrizeSpriteSize = 128;

// Signed distances in pixels: positive inside a shape, negative outside.
using PrizeShape = std::function<float(float x, float y)>;

// Gives a soft edge one pixel wide: half covered on the outline, full from 0.5 inside, clear from
// 0.5 outside.
float PrizeCoverage(float inside) { return std::clamp(inside + 0.5f, 0.f, 1.f); }

float InsideCircle(float x, float y, float cx, float cy, float radius) { return radius - std::hypot(x - cx, y - cy); }

// Beyond a corner this is the larger overshoot, not the true distance: for half sizes of 10 the
// point (13, 14) gives -4, not -5. The sign still holds.
float InsideBox(float x, float y, float cx, float cy, float halfW, float halfH) {
  return std::min(halfW - std::abs(x - cx), halfH - std::abs(y - cy));
}

// Inside a stroke of `halfWidth` along the segment from (ax, ay) to (bx, by).
float InsideSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  // The clamp rounds the stroke's ends. The two end points must differ, or this divides by zero.
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
  return halfWidth - std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

float ShapeUnion(float a, float b) { return std::max(a, b); }
float ShapeCut(float a, float b) { return std::min(a, -b); }

// The blade is the overlap of a circle, everything right of x = 6, and a band round y = 30 whose
// half height grows from 22 at x = 6 to 33 at x = 26.
float AxeShape(float x, float y) {
  const float handle = InsideSegment(x, y, -40, -54, 2, 44, 6.5f);
  // A fan that widens away from the handle, its cutting edge an arc.
  const float blade = std::min({InsideCircle(x, y, -4, 30, 54), x - 6, 22 - std::abs(y - 30) + (x - 6) * 0.55f});
  return ShapeUnion(handle, blade);
}

float ReplaceShape(float x, float y) {
  const float ring = std::min(46 - std::hypot(x, y), std::hypot(x, y) - 30);
  // Two gaps across the ring, each closed by an arrow head.
  const float gaps = std::max(InsideBox(x, y, 0, 38, 10, 12), InsideBox(x, y, 0, -38, 10, 12));
  // The bottom head is this one turned by 180 degrees, so change both together. The heads are
  // joined after the gaps are cut, or the gaps would cut into them.
  const float headTop = std::min({y - 20.f, 56 - y - std::abs(x - 8) * 1.1f, x + 4.f});
  const float headBottom = std::min({-20.f - y, 56 + y - std::abs(x + 8) * 1.1f, 4 - x});
  return ShapeUnion(ShapeCut(ring, gaps),
                    ShapeUnion(std::min(headTop, 10 - std::abs(x - 8)), std::min(headBottom, 10 - std::abs(x + 8))));
}

float BoxShape(float x, float y) {
  // The factors are the cosine and sine of 60 degrees, giving upright sides at x = 54 and corners
  // about 62 from the centre. The inner gaps stop short of those corners, so the outline stays
  // whole.
  const float hexagon = 54 - std::max(std::abs(x), std::abs(x) * 0.5f + std::abs(y) * 0.866f);
  // The three edges that meet at the cube's front corner, drawn as thin gaps.
  const float edges = std::max({InsideSegment(x, y, 0, 0, 0, -54, 2.5f), InsideSegment(x, y, 0, 0, 47, 27, 2.5f),
                                InsideSegment(x, y, 0, 0, -47, 27, 2.5f)});
  return ShapeCut(hexagon, edges);
}

float NoteShape(float x, float y) {
  const float head = 17 - std::hypot((x + 14) * 0.85f, (y + 34) * 1.1f);
  const float stem = InsideBox(x, y, 2, 6, 4.5f, 42);
  const float flag = InsideSegment(x, y, 4, 46, 32, 18, 7);
  return ShapeUnion(ShapeUnion(head, stem), flag);
}

float GiftShape(float x, float y) {
  const float body = InsideBox(x, y, 0, -18, 44, 34);
  const float lid = InsideBox(x, y, 0, 24, 52, 10);
  const float ribbonGap = ShapeUnion(InsideBox(x, y, 0, 0, 3, 60), InsideBox(x, y, 0, 15, 60, 1.5f));
  const float bow = ShapeUnion(InsideCircle(x, y, -14, 44, 12), InsideCircle(x, y, 14, 44, 12));
  return ShapeUnion(ShapeCut(ShapeUnion(body, lid), ribbonGap), ShapeCut(bow, InsideCircle(x, y, 0, 44, 5)));
}

void PaintPrize(const std::string& name, const PrizeShape& shape) {
  const int size = kPrizeSpriteSize;
  auto texture = std::make_shared<Texture>(name, size, size);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float x = static_cast<float>(px) + 0.5f - static_cast<float>(size) / 2;
      const float y = static_cast<float>(size) / 2 - (static_cast<float>(py) + 0.5f);
      const std::size_t i = static_cast<std::size_t>((py * size + px) * 4);
      // Clear pixels are white too, so blending neighbouring pixels brings no dark fringe to the
      // edge.
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
      rgba[i + 3] = static_cast<std::uint8_t>(std::lround(PrizeCoverage(shape(x, y)) * 255));
    }
  texture->SetPixels(size, size, std::move(rgba));
  Texture::Register(texture);
}

}  // namespace

void RegisterPrizeSprites() {
  // "Gift" is painted last, so finding it means an earlier call got through the whole set.
  if (Texture::Find("Gift")) return;
  PaintPrize("Axe", AxeShape);
  PaintPrize("Replace", ReplaceShape);
  PaintPrize("Box", BoxShape);
  PaintPrize("Note", NoteShape);
  PaintPrize("Gift", GiftShape);
}

}  // namespace sky::art
