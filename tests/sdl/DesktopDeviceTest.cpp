/*
 * Puts a small script named xdg-open first on PATH, opens a link through the installed opener and
 * compares the argument the script recorded. The opener and PATH belong to the whole process, so
 * both are put back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Device.h"
#include "platform/sdl/DesktopDevice.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open early on PATH writes the arguments it was given, one per line.
TEST(DesktopUrlOpener, HandsTheLinkToXdgOpenAsOneArgumentWithoutAShell) {
  const fs::path bin = fs::temp_directory_path() / ("skyloft-xdg-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  const fs::path record = bin / "args.txt";
  {
    std::ofstream script(bin / "xdg-open");
    // The script writes to a .tmp file and renames it, so the record appears under its final name
    // already complete.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << ".tmp'\nmv '"
           << record.string() << ".tmp' '" << record.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

  InstallDesktopUrlOpener();
  // A shell would split or run parts of this link at the semicolon, $(id), space and ampersand; a
  // split would also show as extra lines.
  const std::string url = "https://example.com/a;touch$(id) b&c";
  Device::OpenURL(url);
  // Waits at most 200 times 10 ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");

  Device::SetUrlOpener(nullptr);
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(bin);
}

}  // namespace
}  // namespace sky
