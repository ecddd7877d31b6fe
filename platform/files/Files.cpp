#include "platform/files/Files.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/files/BackgroundWrites.h"

#ifndef SKYLOFT_DATA_DIR
#define SKYLOFT_DATA_DIR "data"
#endif

namespace sky {
namespace fs = std::filesystem;
namespace {

// The data installed with the program: the folder SKYLOFT_DATA_FROM_PROGRAM names from the program's own folder
// ("../share/games/skyloft" beside <prefix>/games/skyloft), wherever the prefix is. A program that is not installed
// (run from its build folder) reads the source tree's data/.
std::string DefaultStreamingAssetsPath() {
#ifdef SKYLOFT_DATA_FROM_PROGRAM
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path installed = (program.parent_path() / SKYLOFT_DATA_FROM_PROGRAM).lexically_normal();
    if (fs::is_directory(installed / "content", error)) return installed.string();
  }
#endif
  return SKYLOFT_DATA_DIR;
}

struct Folders {
  std::string persistent;
  bool persistentReady = false;
  std::string streaming = DefaultStreamingAssetsPath();
};

Folders& folders() {
  static Folders instance;
  return instance;
}

// XDG asks to ignore a relative $XDG_DATA_HOME.
std::string DefaultPersistentDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "skyloft").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "skyloft").string();
  Debug::LogWarning("Neither XDG_DATA_HOME nor HOME is set; keeping data in ./skyloft-data");
  return "skyloft-data";
}

// A folder that cannot be made is not logged here: the game says it once at start (DataFolderLock), and every write
// into it logs its own failure.
void CreateFolder(const std::string& path) {
  std::error_code ignored;
  fs::create_directories(path, ignored);
}

std::optional<std::string> Refuse(const std::string& path, const std::string& why) {
  Debug::LogError("Could not read " + path + ": " + why);
  return std::nullopt;
}

// Reads at most maxBytes; one byte more means the file is too large (it may have grown since it was measured).
std::optional<std::string> ReadRegularFile(int fd, const std::string& path, std::size_t maxBytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Refuse(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Refuse(path, "not a regular file");
  const std::string tooLarge = "larger than the " + std::to_string(maxBytes) + " bytes a file of its kind may hold";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Refuse(path, tooLarge);
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Refuse(path, std::strerror(errno));
    }
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) return Refuse(path, tooLarge);
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

const std::string& Files::persistentDataPath() {
  Folders& f = folders();
  if (!f.persistentReady) {
    if (f.persistent.empty()) f.persistent = DefaultPersistentDataPath();
    CreateFolder(f.persistent);
    f.persistentReady = true;
  }
  return f.persistent;
}

void Files::SetPersistentDataPath(std::string path) {
  folders().persistent = std::move(path);
  folders().persistentReady = false;
}

const std::string& Files::streamingAssetsPath() { return folders().streaming; }

void Files::SetStreamingAssetsPath(std::string path) { folders().streaming = std::move(path); }

std::string Files::PersistentPath(std::string_view fileName) {
  return (fs::path(persistentDataPath()) / fileName).string();
}

std::string Files::StreamingAssetPath(std::string_view fileName) {
  return (fs::path(streamingAssetsPath()) / fileName).string();
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t maxBytes) {
  BackgroundWrites::WaitFor(path);
  // Non-blocking, so opening a named pipe that nobody writes returns at once instead of hanging the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) Debug::LogError("Could not read " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::optional<std::string> text = ReadRegularFile(fd, path, maxBytes);
  ::close(fd);
  return text;
}

bool Files::Exists(const std::string& path) {
  BackgroundWrites::WaitFor(path);
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace sky
