#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace sky::gl {

// GPU copies of RGBA textures, made on first use and re-uploaded when a texture's version changes.
// White() is a 1x1 white texture for surfaces without one, so one shader serves both.
class GpuTextureCache {
 public:
  GpuTextureCache() = default;
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  GLuint Get(const std::shared_ptr<Texture>& texture);  // White() for null
  GLuint Find(const std::string& name);                  // White() for an empty or unknown name
  GLuint White();
  void DropExpired();

 private:
  struct Entry {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Texture> source;
  };
  std::unordered_map<const Texture*, Entry> textures_;
  GLuint white_ = 0;
};

}  // namespace sky::gl
