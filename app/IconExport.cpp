// skyloft-icons ASSETS OUT SIZE..: draws the game's icon from its data at each size into OUT/hicolor/NxN/apps/skyloft.png,
// the freedesktop icon theme's layout, for the install and the package.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameIconData.h"
#include "art/icon/GameIcon.h"
#include "platform/gl/RgbaImage.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: skyloft-icons ASSETS-DIR OUT-DIR SIZE..\n";
    return 2;
  }
  std::string why;
  const auto look = sky::LoadGameIconLook(argv[1], why);
  if (!look) {
    std::cerr << "skyloft-icons: " << why << '\n';
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::cerr << "skyloft-icons: not an icon size: " << argv[i] << '\n';
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "hicolor" / (side + "x" + side) / "apps";
    std::filesystem::create_directories(folder);
    const sky::RgbaImage image{size, size, sky::DrawGameIcon(*look, size)};
    if (!sky::WritePng(image, (folder / "skyloft.png").string())) return 1;
  }
  return 0;
}
