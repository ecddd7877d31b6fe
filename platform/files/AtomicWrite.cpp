// Files::WriteAllTextAtomic: the one way the game replaces a file, so a crash or power cut never leaves a torn one;
// and the removal of the temporary files that writes cut short by a kill leave behind.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// A temporary file is named "<target>.tmp-" plus the six characters mkostemp puts in place of "XXXXXX".
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kUniqueLength = 6;

bool IsTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryMark.size() + kUniqueLength) return false;
  const std::string_view unique = name.substr(name.size() - kUniqueLength);
  const auto isUniqueChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return name.substr(name.size() - kUniqueLength - kTemporaryMark.size(), kTemporaryMark.size()) == kTemporaryMark &&
         std::all_of(unique.begin(), unique.end(), isUniqueChar);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool WriteFully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A rename is only durable once the folder entry is on disk. Some file systems cannot sync a folder (EINVAL);
// the file itself is already safe then, so that is not a failure.
std::string SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string warning;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    warning = "Could not sync the folder " + folder + ": " + std::strerror(errno);
  ::close(fd);
  return warning;
}

std::function<void(const std::string&)>& DurableWriteListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

AtomicWriteOutcome Fail(const std::string& path, const char* step, int error, const std::string& temporary) {
  if (!temporary.empty()) ::unlink(temporary.c_str());
  return {false, "Could not save " + path + " (" + step + "): " + std::strerror(error), {}};
}

}  // namespace

AtomicWriteOutcome Files::WriteAtomicUnreported(const std::string& path, std::string_view text) {
  // A unique temporary name: two writers of one file never share a temporary file.
  std::string temporary = path + std::string(kTemporaryMark) + std::string(kUniqueLength, 'X');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Fail(path, "create temporary file", errno, {});
  if (!WriteFully(fd, text)) {
    const int error = errno;
    ::close(fd);
    return Fail(path, "write", error, temporary);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(path, "flush to disk", error, temporary);
  }
  if (::close(fd) != 0) return Fail(path, "close", errno, temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return Fail(path, "rename", errno, temporary);
  return {true, {}, SyncFolder(FolderOf(path))};
}

bool Files::ReportAtomicWrite(const std::string& path, const AtomicWriteOutcome& outcome) {
  if (!outcome.warning.empty()) Debug::LogWarning(outcome.warning);
  if (!outcome.written) {
    Debug::LogError(outcome.error);
    return false;
  }
  if (DurableWriteListener()) DurableWriteListener()(path);
  return true;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text) {
  return ReportAtomicWrite(path, WriteAtomicUnreported(path, text));
}

void Files::SetDurableWriteListener(std::function<void(const std::string& path)> listener) {
  DurableWriteListener() = std::move(listener);
}

void Files::RemoveStaleTemporaryFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsTemporaryName(entry.path().filename().string()) &&
        fs::remove(entry.path(), ignored))
      ++removed;
  }
  if (removed > 0)
    Debug::Log("Removed " + std::to_string(removed) + " temporary files left by interrupted saves in " + folder);
}

}  // namespace sky
