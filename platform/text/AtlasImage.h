#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sky::text {

class GlyphAtlas;
struct TextLayout;

// Debug aids for looking at the text engine's output without a GPU.

// Writes one atlas page as a greyscale PNG (white glyphs on black). False, with one logged error, when the page does
// not exist or the file cannot be written.
bool WriteAtlasPagePng(const GlyphAtlas& atlas, std::size_t page, const std::string& path);

// Draws a layout's quads into a width×height greyscale bitmap (nearest texel, brightest wins) at (originX, originY),
// the way the renderer would draw them.
void DrawLayout(const TextLayout& layout, const GlyphAtlas& atlas, int originX, int originY, int width, int height,
                std::vector<std::uint8_t>& pixels);
bool WriteGreyPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);

}  // namespace sky::text
