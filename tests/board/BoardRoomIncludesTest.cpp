#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sky {
namespace {

// The board raises events and takes what it needs through hooks the scenes connect: none of its files includes the
// rooms that listen to it.
TEST(BoardRoom, IncludesNoOtherRoomOfTheGame) {
  namespace fs = std::filesystem;
  const fs::path board = fs::path(SKYLOFT_TESTS_DIR) / ".." / "board";
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(board)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind("#include \"", 0) != 0) continue;
      for (const char* room : {"economy/", "presentation/", "services/", "world/", "scenes/", "app/"})
        EXPECT_EQ(line.find(std::string("\"") + room), std::string::npos)
            << entry.path().filename().string() << ":" << number << " " << line;
    }
  }
  EXPECT_GT(files, 40);
}

}  // namespace
}  // namespace sky
