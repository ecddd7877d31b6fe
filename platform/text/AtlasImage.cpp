/*
 * Draws laid-out glyph quads into a greyscale bitmap on the CPU and saves bitmaps or atlas pages
 * as PNG files. DrawLayout passes each quad that has an existing page to DrawQuad, which samples
 * that page; a page export goes through the same PNG writer as a drawn bitmap.
 */
#include "platform/text/AtlasImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

// stb is third-party C; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace sky::text {
namespace {

void DrawQuad(const GlyphQuad& q, const AtlasPage& page, int originX, int originY, int width, int height,
              std::vector<std::uint8_t>& pixels) {
  // Edges are rounded outward and clipped to the bitmap, so a quad wholly outside gives an empty
  // range and draws nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(q.x0)) + originX);
  const int y0 = std::max(0, static_cast<int>(std::floor(q.y0)) + originY);
  const int x1 = std::min(width, static_cast<int>(std::ceil(q.x1)) + originX);
  const int y1 = std::min(height, static_cast<int>(std::ceil(q.y1)) + originY);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Samples at the pixel's centre: with q.x0 = 2, q.x1 = 6 and originX = 10, x = 12 gives (2 +
      // 0.5 - 2) / 4 = 0.125. A fractional edge can put this slightly outside 0 to 1, hence the
      // clamps below.
      const float fx = (static_cast<float>(x - originX) + 0.5f - q.x0) / (q.x1 - q.x0);
      const float fy = (static_cast<float>(y - originY) + 0.5f - q.y0) / (q.y1 - q.y0);
      const int u = std::clamp(static_cast<int>((q.u0 + fx * (q.u1 - q.u0)) * static_cast<float>(page.size)), 0, page.size - 1);
      const int v = std::clamp(static_cast<int>((q.v0 + fy * (q.v1 - q.v0)) * static_cast<float>(page.size)), 0, page.size - 1);
      std::uint8_t& out = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // Keeping the brighter value stops one quad's dark border from erasing a neighbour it
      // overlaps.
      out = std::max(out, page.pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(page.size) + static_cast<std::size_t>(u)]);
    }
  }
}

}  // namespace

bool WriteGreyPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels) {
  // The size test comes first because the PNG writer reads width * height bytes and is not told
  // the buffer's length.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
      !stbi_write_png(path.c_str(), width, height, 1, pixels.data(), width)) {
    Debug::LogError("Cannot write image: " + path);
    return false;
  }
  return true;
}

bool WriteAtlasPagePng(const GlyphAtlas& atlas, std::size_t page, const std::string& path) {
  if (page >= atlas.pageCount()) {
    Debug::LogError("Glyph atlas has no page " + std::to_string(page));
    return false;
  }
  const AtlasPage& p = atlas.page(page);
  return WriteGreyPng(path, p.size, p.size, p.pixels);
}

void DrawLayout(const TextLayout& layout, const GlyphAtlas& atlas, int originX, int originY, int width, int height,
                std::vector<std::uint8_t>& pixels) {
  // Only added pixels are zeroed, so repeated calls with the same size draw over what is already
  // there.
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (const GlyphQuad& q : layout.quads)
    if (q.page >= 0 && static_cast<std::size_t>(q.page) < atlas.pageCount())
      DrawQuad(q, atlas.page(static_cast<std::size_t>(q.page)), originX, originY, width, height, pixels);
}

}  // namespace sky::text
