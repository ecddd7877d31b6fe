/*
 * Stores images as tightly packed RGBA bytes, decodes them from files and shares them by name.
 * Load decodes a file into a new texture without registering it; Register makes it available to
 * Find. SetPixel and SetPixels raise the version whenever they write.
 */
#include "platform/render/Texture.h"

// The only user of stb_image in the core; static keeps its symbols private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/Log.h"

namespace sky {
namespace {

std::map<std::string, std::shared_ptr<Texture>>& Registry() {
  static std::map<std::string, std::shared_ptr<Texture>> textures;
  return textures;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, Color32 fill)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // Widening before multiplying keeps large sizes from overflowing int.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Color32 Texture::GetPixel(int x, int y) const {
  // An empty image has no pixel to clamp to, so it reads as transparent black.
  if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Four bytes per pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  ++version_;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Checked before any member changes, so a throw leaves the old image in place.
  if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::invalid_argument("Texture " + name_ + ": pixel data does not match the size");
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

std::shared_ptr<Texture> Texture::Load(const std::string& name, const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb_image return four channels whatever the file holds, which is the
  // layout SetPixels expects.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Debug::LogError("Cannot read the image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(name, 0, 0);
  texture->SetPixels(w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4));
  // The pixels were copied into the vector above, so the decoder's buffer can go.
  stbi_image_free(data);
  return texture;
}

std::shared_ptr<Texture> Texture::Register(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  Registry()[texture->name()] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void Texture::Unregister(const std::string& name) { Registry().erase(name); }

}  // namespace sky
