#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

enum class TextureFilter { Linear, Nearest };

// An RGBA8 image, rows top to bottom. The version changes with every pixel change so a GPU copy knows to
// refresh. Textures are shared by name through a registry; materials and images name the texture they show.
class Texture {
 public:
  Texture(std::string name, int width, int height, Color32 fill = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // width * height * 4 bytes
  std::uint64_t version() const { return version_; }
  TextureFilter filter = TextureFilter::Linear;

  Color32 GetPixel(int x, int y) const;  // x, y clamped to the image
  void SetPixel(int x, int y, Color32 c);  // outside the image: ignored
  // Replaces the whole image (rgba.size() must be width * height * 4; throws std::invalid_argument if not).
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  // Decodes a PNG/JPEG file with stb_image. Null (and one logged error) when the file is missing or damaged.
  static std::shared_ptr<Texture> Load(const std::string& name, const std::string& path);

  static std::shared_ptr<Texture> Register(std::shared_ptr<Texture> texture);
  static std::shared_ptr<Texture> Find(const std::string& name);  // null when unknown or name empty
  static void Unregister(const std::string& name);

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace sky
