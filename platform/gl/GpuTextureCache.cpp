/*
 * Maps each texture's address to a GL texture and uploads the pixels when the entry is new, its
 * owner differs or the version has changed. Get() returns a name without promising that it is
 * bound: a cached hit binds nothing, while an upload replaces the binding of the active unit.
 * Callers therefore bind the result themselves.
 */
#include "platform/gl/GpuTextureCache.h"

namespace sky::gl {
namespace {

// Acts on the texture bound at the time. GL's default minifying filter expects mipmaps, and only
// level 0 is uploaded here, so without this call the texture would be incomplete.
void SetSampling(TextureFilter filter) {
  const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GpuTextureCache::~GpuTextureCache() {
  for (auto& [texture, entry] : textures_) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::White() {
  if (!white_) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    SetSampling(TextureFilter::Nearest);
  }
  return white_;
}

GLuint GpuTextureCache::Find(const std::string& name) { return Get(Texture::Find(name)); }

GLuint GpuTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  // A texture without pixels is drawn as plain white, like a null one, and gets no entry.
  if (!texture || texture->width() == 0 || texture->height() == 0) return White();
  Entry& entry = textures_[texture.get()];
  // The address alone is not enough, since a new texture can take the place of a freed one.
  const bool same = entry.id != 0 && entry.source.lock() == texture;
  if (same && entry.version == texture->version()) return entry.id;
  // The GL name is reused on a refresh; glTexImage2D replaces the whole image, so the size may
  // differ from before.
  if (!entry.id) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  SetSampling(texture->filter);
  entry.version = texture->version();
  entry.source = texture;
  return entry.id;
}

void GpuTextureCache::DropExpired() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      // The GL texture goes before its entry, which holds the only copy of the name.
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sky::gl
