#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sky {
namespace {

// The board raises events and takes what it needs through hooks the scenes connect: none of its files includes the
// rooms that listen to it, and the world reaches the board only through its own link, which the scenes connect.
TEST(BoardRoom, IncludesNoRoomThatListensToItAndTheWorldIncludesNoBoard) {
  namespace fs = std::filesystem;
  struct Case {
    const char* folder;
    std::vector<std::string> forbidden;
  };
  const Case cases[] = {
      {"board", {"economy/", "presentation/", "services/", "world/", "scenes/", "app/"}},
      {"world", {"board/", "scenes/", "app/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    int files = 0;
    const fs::path folder = fs::path(SKYLOFT_TESTS_DIR) / ".." / c.folder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("#include \"", 0) != 0) continue;
        for (const std::string& room : c.forbidden)
          EXPECT_EQ(line.find("\"" + room), std::string::npos)
              << entry.path().filename().string() << ":" << number << " " << line;
      }
    }
    EXPECT_GT(files, 20);
  }
}

}  // namespace
}  // namespace sky
