/*
 * Paints cube faces on the CPU by working out a formula at points across the face. For each pixel
 * PaintCubeFace takes one or four sample points, asks PatternMix how much accent belongs there and
 * FaceShade how bright the spot is, averages both and lets Channel turn them into bytes. The
 * random patterns rest on Hash, which depends only on lattice cell and seed, so equal input paints
 * an equal picture.
 */
#include "art/looks/CubeTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace sky {
namespace {

constexpr float kPi = 3.14159265f;

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends; Smooth(0, 0.14, 0.07) gives
// 0.5. The edges must differ, because their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

float Fract(float x) { return x - std::floor(x); }

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // Unsigned arithmetic wraps on overflow by definition, so large products and negative cells,
  // such as the -1 neighbours Speckle asks for, are well defined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Random01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise on a unit lattice.
float Noise(float x, float y, std::uint32_t seed) {
  const auto ix = static_cast<std::int32_t>(std::floor(x)), iy = static_cast<std::int32_t>(std::floor(y));
  const float fx = Smooth(0, 1, x - static_cast<float>(ix)), fy = Smooth(0, 1, y - static_cast<float>(iy));
  const float a = Random01(ix, iy, seed), b = Random01(ix + 1, iy, seed);
  const float c = Random01(ix, iy + 1, seed), d = Random01(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums four octaves of Noise, each about twice as fine and half as strong as the one before. The
// weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so the result stays below 1.
float Fbm(float x, float y, std::uint32_t seed) {
  float sum = 0, amplitude = 0.5f;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(octave));
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum;
}

// Coordinates centred on the face, -0.5 .. 0.5.
struct FacePoint {
  float x, y;
};

// 1 inside the symbol, 0 outside (hard edge; the painter's supersampling smooths it).
float SymbolCover(CubeSymbol symbol, FacePoint p) {
  const float ax = std::abs(p.x), ay = std::abs(p.y), r = std::hypot(p.x, p.y);
  const float rx = std::abs(p.x + p.y) * 0.7071f, ry = std::abs(p.x - p.y) * 0.7071f;  // turned 45 degrees
  switch (symbol) {
    case CubeSymbol::Dot: return r < 0.2f;
    case CubeSymbol::Ring: return std::abs(r - 0.22f) < 0.065f;
    case CubeSymbol::Square: return std::abs(std::max(ax, ay) - 0.2f) < 0.06f;
    case CubeSymbol::Diamond: return ax + ay < 0.28f;
    case CubeSymbol::Plus: return (ax < 0.07f && ay < 0.27f) || (ay < 0.07f && ax < 0.27f);
    case CubeSymbol::Cross: return (rx < 0.07f && ry < 0.28f) || (ry < 0.07f && rx < 0.28f);
    case CubeSymbol::FourDots: return std::hypot(ax - 0.15f, ay - 0.15f) < 0.09f;
    // The tips reach 0.62 squared, about 0.38, along the axes but only about 0.096 in x and y on
    // the diagonals, which pinches the sides inward.
    case CubeSymbol::Star: return std::sqrt(ax) + std::sqrt(ay) < 0.62f;
    case CubeSymbol::None: return 0;
  }
  return 0;
}

// A pyramid of four facets around a flat table, each facet lit differently, as a cut stone: -1 dark .. 1 bright.
float FacetLight(FacePoint p) {
  const float ax = std::abs(p.x), ay = std::abs(p.y);
  if (std::max(ax, ay) < 0.2f) return 0.55f;
  // Positive y is the upper part of the face, so the top facet is the brightest and the bottom one
  // the darkest.
  if (ay >= ax) return p.y > 0 ? 0.9f : -0.6f;
  return p.x > 0 ? -0.2f : 0.3f;
}

// How far towards the accent (0 .. 1) the pattern is at the point.
float PatternMix(const CubeLook& look, FacePoint p, std::uint32_t seed) {
  const float u = p.x + 0.5f, v = p.y + 0.5f;
  switch (look.pattern) {
    case CubePattern::Plain: return 0.12f * Fbm(u * 6, v * 6, seed);
    case CubePattern::Speckle: {
      const float cells = 7;
      const auto cx = static_cast<std::int32_t>(u * cells), cy = static_cast<std::int32_t>(v * cells);
      // A speck sits anywhere in its cell and its radius is at most 0.048, less than the cell
      // width of 1/7, so no speck from beyond the eight neighbours can reach this point.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const std::int32_t gx = cx + dx, gy = cy + dy;
          // About 35% of the cells stay empty. The different seed offsets give a cell separate
          // numbers for presence, position and radius.
          if (Random01(gx, gy, seed + 7) < 0.35f) continue;
          const float sx = (static_cast<float>(gx) + Random01(gx, gy, seed + 1)) / cells;
          const float sy = (static_cast<float>(gy) + Random01(gx, gy, seed + 2)) / cells;
          const float radius = 0.018f + 0.03f * Random01(gx, gy, seed + 3);
          if (std::hypot(u - sx, v - sy) < radius) return 1;
        }
      return 0;
    }
    case CubePattern::Stripes: return Fract((u + v) * 3.5f) < 0.42f;
    case CubePattern::Dots: {
      const float gx = Fract(u * 3) - 0.5f, gy = Fract(v * 3) - 0.5f;
      return std::hypot(gx, gy) < 0.24f;
    }
    case CubePattern::Checker:
      return (static_cast<int>(std::floor(u * 4)) + static_cast<int>(std::floor(v * 4))) % 2 == 0;
    case CubePattern::Wood: {
      const float rings = std::hypot(u + 0.35f, (v - 0.5f) * 0.35f) * 11 + 2.2f * Fbm(u * 3, v * 9, seed);
      // Cubing makes each ring rise slowly towards the accent and then drop at once: 0.5 gives
      // 0.125 and 0.9 gives 0.73.
      return std::pow(Fract(rings), 3.f) * 0.85f + 0.15f * Fbm(u * 2, v * 24, seed + 5);
    }
    case CubePattern::Marble: {
      const float turbulence = 4.5f * Fbm(u * 3, v * 3, seed);
      const float vein = std::abs(std::sin((u * 2.2f + v * 1.4f + turbulence) * kPi));
      // Veins run where the sine crosses zero; the seventh power thins them, since 0.9 gives 0.48
      // but 0.5 only 0.008.
      return std::pow(1 - vein, 7.f) + 0.08f * Fbm(u * 9, v * 9, seed + 9);
    }
    case CubePattern::Bricks: {
      const float rows = 4, row = std::floor(v * rows);
      const float shift = std::fmod(row, 2.f) * 0.25f;
      const float bu = Fract(u * 2 + shift), bv = Fract(v * rows);
      const bool mortar = bu < 0.06f || bu > 0.94f || bv < 0.1f || bv > 0.9f;
      return mortar ? 1.f : 0.1f * Noise(u * 20 + row * 3, v * 20, seed);
    }
    case CubePattern::Facets: return 0.5f - 0.5f * FacetLight(p);
    case CubePattern::Grid: {
      const float gx = std::abs(Fract(u * 3) - 0.5f), gy = std::abs(Fract(v * 3) - 0.5f);
      const float line = 0.5f - std::max(gx, gy);
      return std::exp(-line * 40.f);
    }
    case CubePattern::Symbol: return SymbolCover(look.symbol, p);
  }
  return 0;
}

// Darker at the rim and a little lighter in the middle, as light sits on a rounded cube.
float FaceShade(FacePoint p) {
  const float edge = 0.5f - std::max(std::abs(p.x), std::abs(p.y));
  return (0.86f + 0.14f * Smooth(0.f, 0.14f, edge)) * (1.04f - 0.08f * std::hypot(p.x, p.y));
}

std::uint8_t Channel(float base, float accent, float mix, float shade) {
  const float value = (base + (accent - base) * mix) * shade;
  // Shade is 1.04 in the middle of a face, so 255 becomes 265 and must be clamped before the cast.
  // The L suffixes match the long from lround, as std::clamp needs one type.
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Patterns that change gradually need one sample a pixel; hard-edged ones take four, which smooths their edges.
int SamplesPerAxis(CubePattern pattern) {
  switch (pattern) {
    case CubePattern::Plain:
    case CubePattern::Wood:
    case CubePattern::Marble:
    case CubePattern::Grid: return 1;
    default: return 2;
  }
}

}  // namespace

// size must not be negative, as it is cast to an unsigned type for the allocation; 0 gives an
// empty buffer.
std::vector<std::uint8_t> PaintCubeFace(const CubeLook& look, int size, std::uint32_t seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const int kSamples = SamplesPerAxis(look.pattern);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float mix = 0, shade = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middle of their share of the pixel, not on its border. y is flipped
          // because rows run downwards while p.y points up.
          const FacePoint p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size) - 0.5f,
                            0.5f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size)};
          // Marble can reach 1.075 where fine grain lies on a vein; the clamp keeps the blend from
          // passing the accent.
          mix += std::clamp(PatternMix(look, p, seed), 0.f, 1.f);
          shade += FaceShade(p);
        }
      mix /= static_cast<float>(kSamples * kSamples);
      shade /= static_cast<float>(kSamples * kSamples);
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      pixel[0] = Channel(look.color.r, look.accent.r, mix, shade);
      pixel[1] = Channel(look.color.g, look.accent.g, mix, shade);
      pixel[2] = Channel(look.color.b, look.accent.b, mix, shade);
      pixel[3] = 255;
    }
  }
  return rgba;
}

std::shared_ptr<Texture> MakeCubeTexture(const std::string& name, const CubeLook& look, std::uint32_t seed) {
  auto texture = std::make_shared<Texture>(name, kCubeTextureSize, kCubeTextureSize);
  texture->SetPixels(kCubeTextureSize, kCubeTextureSize, PaintCubeFace(look, kCubeTextureSize, seed));
  return texture;
}

}  // namespace sky
