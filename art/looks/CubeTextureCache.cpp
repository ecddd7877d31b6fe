#include "art/looks/CubeTextureCache.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "art/looks/CubeTexture.h"
#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// Layout: magic, key (u64), face size (u32), face count (u32), per face its name's length (u32), the name and its
// RGBA pixels, then a checksum (u64) of everything before it. Numbers in the machine's byte order: a file from a
// machine of the other order fails its key and is painted over.
constexpr std::string_view kMagic = "SKYCUBES";
constexpr std::size_t kHeaderBytes = kMagic.size() + 8 + 4 + 4;
constexpr std::size_t kMaxFaces = 4096;
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr std::size_t kFaceBytes = std::size_t{kCubeTextureSize} * kCubeTextureSize * 4;

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull, kFnvPrime = 1099511628211ull;

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnvOffset) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

// The checksum of the file's body: eight bytes a step, so checking a few megabytes stays a millisecond or two.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = kFnvOffset;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * kFnvPrime;
    hash ^= hash >> 29;
  }
  return Fnv1a(bytes.substr(i), hash);
}

std::uint64_t KeyOf(std::string_view catalogueText) {
  std::string salt = "painter " + std::to_string(kCubePainterVersion) + " size " + std::to_string(kCubeTextureSize);
  return Fnv1a(catalogueText, Fnv1a(salt));
}

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads the file's fields in order; any read past the end leaves it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  std::optional<T> Take() {
    if (bytes_.size() - at_ < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::optional<std::string_view> TakeBytes(std::size_t count) {
    if (bytes_.size() - at_ < count) return std::nullopt;
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool cacheKeptOff = false;

}  // namespace

void CubeTextureCache::SetKeptOff(bool off) { cacheKeptOff = off; }

CubeTextureCache::CubeTextureCache(std::string path, std::string_view catalogueText)
    : path_(std::move(path)), key_(KeyOf(catalogueText)) {
  Read();
}

void CubeTextureCache::Read() {
  if (cacheKeptOff || !Files::Exists(path_)) return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path_, error) || std::filesystem::file_size(path_, error) > kMaxFileBytes) {
    // A folder, a pipe, a huge file: moved out of the way, unread, so that the faces can be written again.
    Debug::LogWarning("The cube texture cache " + Files::SetAsideNote(path_, Files::SetAside(path_)));
    return;
  }
  const std::optional<std::string> file = Files::ReadAllText(path_, kMaxFileBytes);
  if (!file) return;
  auto damaged = [&](const char* why) {
    Debug::LogWarning("The cube texture cache " + path_ + " is not used (" + why + "); the cube faces are painted again");
    stored_.clear();
  };
  const std::string_view bytes(*file);
  if (bytes.size() < kHeaderBytes + 8 || bytes.substr(0, kMagic.size()) != kMagic) return damaged("not a cache file");
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  Reader checksum(bytes.substr(body.size()));
  if (checksum.Take<std::uint64_t>() != Checksum(body)) return damaged("its checksum does not match");
  Reader in(body);
  in.TakeBytes(kMagic.size());
  if (in.Take<std::uint64_t>() != key_) return;  // made for other looks or by another painter: simply painted over
  const auto size = in.Take<std::uint32_t>();
  const auto count = in.Take<std::uint32_t>();
  if (size != static_cast<std::uint32_t>(kCubeTextureSize)) return damaged("another face size");
  if (!count || *count > kMaxFaces) return damaged("too many faces");
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto nameLength = in.Take<std::uint32_t>();
    if (!nameLength || *nameLength == 0 || *nameLength > kMaxNameLength) return damaged("a face name out of bounds");
    const auto name = in.TakeBytes(*nameLength);
    const auto pixels = name ? in.TakeBytes(kFaceBytes) : std::nullopt;
    if (!pixels) return damaged("cut short");
    stored_[std::string(*name)].assign(pixels->begin(), pixels->end());
  }
  if (!in.atEnd()) return damaged("bytes after the last face");
}

std::vector<std::uint8_t> CubeTextureCache::Face(const std::string& name, const CubeLook& look, std::uint32_t seed) {
  std::vector<std::uint8_t> pixels;
  if (auto found = stored_.find(name); found != stored_.end()) {
    pixels = std::move(found->second);
    stored_.erase(found);
  } else {
    pixels = PaintCubeFace(look, kCubeTextureSize, seed);
    ++painted_;
  }
  asked_.emplace_back(name, pixels);
  return pixels;
}

std::string CubeTextureCache::Encode() const {
  std::string out;
  out.reserve(kHeaderBytes + asked_.size() * (kFaceBytes + 64) + 8);
  out.append(kMagic);
  Put(out, key_);
  Put(out, static_cast<std::uint32_t>(kCubeTextureSize));
  Put(out, static_cast<std::uint32_t>(asked_.size()));
  for (const auto& [name, pixels] : asked_) {
    Put(out, static_cast<std::uint32_t>(name.size()));
    out.append(name);
    out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  }
  Put(out, Checksum(out));
  return out;
}

void CubeTextureCache::Save() {
  if (cacheKeptOff || painted_ == 0 || asked_.empty() || asked_.size() > kMaxFaces) return;
  for (const auto& [name, pixels] : asked_)
    if (name.empty() || name.size() > kMaxNameLength || pixels.size() != kFaceBytes) return;
  BackgroundWrites::Submit(path_, Encode());
}

}  // namespace sky
