#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/looks/CubeLook.h"

namespace sky {

// Raise whenever PaintCubeFace paints anything differently: faces painted by an older painter are then painted again.
inline constexpr std::uint32_t kCubePainterVersion = 1;

// The painted cube faces of one catalogue of looks, kept in one file of the data folder so that a start reads them
// instead of painting them again. The file is keyed by the catalogue's text, the painter's version and the face size;
// a file of another key, of a foreign or damaged make (wrong size, checksum, layout) is ignored and the faces are
// painted and the file rewritten.
class CubeTextureCache {
 public:
  // Reads `path` (a missing file is no error); `catalogueText` is the text the looks were read from.
  CubeTextureCache(std::string path, std::string_view catalogueText);

  // The face of `name` in `look`: read from the file when it holds one by that name, else painted.
  std::vector<std::uint8_t> Face(const std::string& name, const CubeLook& look, std::uint32_t seed);
  // When anything was painted: the file is replaced (off the frame) by the faces asked for since the start.
  void Save();
  int paintedFaces() const { return painted_; }

  // For a data folder that cannot be written, where the reason has been said once already: faces are painted and
  // the file is neither read nor written.
  static void SetKeptOff(bool off);

  // The file's name in the data folder.
  static constexpr std::string_view kFileName = "cube-textures.cache";

 private:
  void Read();
  std::string Encode() const;

  std::string path_;
  std::uint64_t key_;
  std::unordered_map<std::string, std::vector<std::uint8_t>> stored_;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> asked_;  // in the order asked for
  int painted_ = 0;
};

}  // namespace sky
