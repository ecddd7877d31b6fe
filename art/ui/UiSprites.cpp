/*
 * Draws the interface pictures from formulas and tells how wide a border the sliced ones need.
 * Most pictures go from a distance inside an outline through Coverage to alpha; "Coin" multiplies
 * several coverages and "Ticks" is plain on or off. Paint samples the formula at every pixel
 * centre and registers the result. The borders in UiSpriteBorder depend on the corner radii chosen
 * in RegisterUiSprites, so the two must change together.
 */
#include "art/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace sky::art {
namespace {

constexpr int kSize = 128;

// Coverage of a pixel whose centre lies `distance` pixels inside (positive) or outside (negative) a shape's edge.
float Coverage(float distance) { return std::clamp(distance + 0.5f, 0.f, 1.f); }

// Measures to the box shrunk by the radius, then gives the radius back, which rounds the corners.
// With halves of 64 and radius 40, (64, 0) gives 0, on the edge, and the corner (64, 64) gives
// about -16.6, well outside.
float RoundedBoxInside(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::abs(x) - (halfW - radius);
  const float qy = std::abs(y) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
  return -outside;
}

float StarInside(float x, float y, float outer) {
  // Five points: the radius swings between the outer and the inner radius with the angle.
  const float angle = std::atan2(x, y);
  const float sector = 2 * Mathf::PI / 5;
  // atan2 can return as little as -PI; the ten added sectors keep fmod's input positive, so `a`
  // runs from minus half a sector to plus half.
  float a = std::fmod(angle + sector * 10, sector) - sector / 2;
  const float inner = outer * 0.45f;
  const float t = std::abs(a) / (sector / 2);
  // At t = 0 the edge lies at the outer radius, at t = 1 at the inner one; t = 0.5 gives about
  // 0.70 of the outer radius.
  const float edge = inner + (outer - inner) * (1 - t) * (1 - t * 0.15f);
  return (edge - std::hypot(x, y)) * 0.8f;
}

float PlayInside(float x, float y, float half) {
  // A triangle pointing right.
  const float left = x + half * 0.6f;
  const float upper = (half * 0.9f - x * 0.55f) - y;
  const float lower = y + (half * 0.9f - x * 0.55f);
  // The slanted edges are measured along y; 0.87 is close to 1 / sqrt(1 + 0.55 * 0.55) and turns
  // that into distance across the edge.
  return std::min({left, upper * 0.87f, lower * 0.87f});
}

// Signed distance inside the triangle a, b, c (either winding): the smallest distance to its three edges.
float TriangleInside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // The sign of the cross product tells which way round the corners run; multiplying by it makes
  // the inside positive for both orders.
  const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0 ? 1.f : -1.f;
  const auto edge = [&](Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    return winding * (d.x * (p.y - from.y) - d.y * (p.x - from.x)) / std::hypot(d.x, d.y);
  };
  return std::min({edge(a, b), edge(b, c), edge(c, a)});
}

float AxeInside(float x, float y) {
  // Along the handle (bottom left to top right) and across it.
  const float u = (x + y) * 0.7071f;
  const float v = (y - x) * 0.7071f;
  const float handle = RoundedBoxInside(u + 6, v, 50, 7, 6);
  // The blade's half width along the handle is 10 at the centre line and grows outwards: 19 at v =
  // 20. The arc ends it at v = 34.
  const float flare = 10 + std::max(v, 0.f) * 0.45f;
  const float blade = std::min({flare - std::abs(u - 32), v + 6, 46 - std::hypot(u - 32, v + 12)});
  return std::max(handle, blade);
}

Vector2 OnCircle(float radius, float degrees) {
  const float a = degrees * Mathf::PI / 180;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Two arrows chasing each other round a circle: new figures for old.
float ShuffleInside(float x, float y) {
  constexpr float kRadius = 37, kHalfWidth = 7, kHeadDegrees = 32;
  const float angle = std::fmod(std::atan2(y, x) * 180 / Mathf::PI + 360, 360.f);
  // Two arcs of 144 degrees leave gaps of 36. Each arrow head starts where an arc ends, at 72 or
  // 252, and spans 32 degrees, so 4 degrees stay clear before the next arc.
  const bool onArc = (angle < 72 || angle > 288) || (angle > 108 && angle < 252);
  // Off the arcs any clearly negative value will do, as only the heads can then raise it.
  float inside = onArc ? kHalfWidth - std::abs(std::hypot(x, y) - kRadius) : -kRadius;
  for (float end : {72.f, 252.f}) {
    const Vector2 a = OnCircle(kRadius - 14, end), b = OnCircle(kRadius + 14, end);
    inside = std::max(inside, TriangleInside({x, y}, a, b, OnCircle(kRadius, end + kHeadDegrees)));
  }
  return inside;
}

using Shape = std::function<float(float x, float y)>;  // coverage 0 .. 1 at a point, centred coordinates

void Paint(const std::string& name, const Shape& shape, int width = kSize, int height = kSize) {
  auto texture = std::make_shared<Texture>(name, width, height);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      const float x = static_cast<float>(px) + 0.5f - static_cast<float>(width) / 2;
      const float y = static_cast<float>(height) / 2 - (static_cast<float>(py) + 0.5f);
      const float a = std::clamp(shape(x, y), 0.f, 1.f);
      const std::size_t i = static_cast<std::size_t>((py * width + px) * 4);
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
      rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  texture->SetPixels(width, height, std::move(rgba));
  Texture::Register(texture);
}

}  // namespace

void RegisterUiSprites() {
  if (Texture::Find("Rounded")) return;
  const float half = kSize / 2.f;
  Paint("Rounded", [half](float x, float y) { return Coverage(RoundedBoxInside(x, y, half, half, 40)); });
  Paint("Pill", [half](float x, float y) { return Coverage(RoundedBoxInside(x, y, half, half, half - 1)); });
  Paint("Circle", [half](float x, float y) { return Coverage(half - 1 - std::hypot(x, y)); });
  Paint("Ring", [half](float x, float y) {
    const float r = std::hypot(x, y);
    // The band runs from radius 52 to 63, and the last pixel before the border leaves room for the
    // soft edge.
    return Coverage(std::min(half - 1 - r, r - (half - 12)));
  });
  Paint("Coin", [half](float x, float y) {
    const float r = std::hypot(x, y);
    const float disc = Coverage(half - 2 - r);
    // The groove, from radius 42 to 50, and the mark only lower the alpha, to 65 and 70 percent,
    // so a tint still colours the whole coin.
    const float groove = 1 - 0.35f * Coverage(std::min(half - 14 - r, r - (half - 22)));
    const float mark = 1 - 0.3f * Coverage(RoundedBoxInside(x, y, 8, 26, 6));
    return disc * groove * mark;
  });
  Paint("Star", [half](float x, float y) { return Coverage(StarInside(x, y - 4, half - 4)); });
  Paint("Play", [half](float x, float y) { return Coverage(PlayInside(x, y, half - 8)); });
  Paint("Axe", [](float x, float y) { return Coverage(AxeInside(x, y)); });
  Paint("Shuffle", [](float x, float y) { return Coverage(ShuffleInside(x, y)); });
  // The ruler's graduation: a long tick every 8 rows of 64, short ones between.
  Paint(
      "Ticks",
      [](float x, float y) {
        // Adding 512 keeps fmod's input positive for y down to -255.5. A tick is 3 rows thick and
        // comes every 16 rows, every fourth one long; 512 rows hold 8 whole patterns, so stacked
        // copies join up.
        const float row = std::fmod(y + 512, 16.f);
        const bool longTick = std::fmod(y + 512, 64.f) < 3;
        const float reach = longTick ? 14.f : 7.f;
        const bool onTick = row < 3 && (x < -16 + reach || x > 16 - reach);
        return onTick ? 1.f : 0.f;
      },
      32, 512);
}

// 44 covers the 40 pixel corners of "Rounded" with a little to spare. "Pill" keeps 63, its full
// radius, which leaves 2 pixels in the middle to stretch.
Vector4 UiSpriteBorder(const std::string& name) {
  if (name == "Rounded") return Vector4(44);
  if (name == "Pill") return Vector4(kSize / 2.f - 1);
  return Vector4(0);
}

}  // namespace sky::art
