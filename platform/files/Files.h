#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// The app's file system: the persistent data folder (read and write whole text files, always atomically) and the
// read-only streaming-assets folder, read as a file or, where the path is a URL, through Fetch.
class Files {
 public:
  // $XDG_DATA_HOME/skyloft, else ~/.local/share/skyloft, unless set; created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);  // an empty path restores the default
  // The data/ folder of the source tree unless set.
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // A file of the persistent data folder / of the streaming-assets folder.
  static std::string PersistentPath(std::string_view fileName);
  static std::string StreamingAssetPath(std::string_view fileName);

  // The whole file, bytes unchanged; nothing when it is missing or unreadable (the latter logs an error).
  static std::optional<std::string> ReadAllText(const std::string& path);
  static bool Exists(const std::string& path);

  // Replaces the file as a whole or not at all: a temporary file in the same folder is written, flushed to disk and
  // renamed over the target, then the folder is synced. On failure logs one error line, leaves the old file, returns false.
  static bool WriteAllTextAtomic(const std::string& path, std::string_view text);

  // Reads a path or URL. Paths without "://" are read as files; "file://" URLs (empty or "localhost" host) are
  // percent-decoded and read; other schemes are not supported. Every failure logs one error line.
  static std::optional<std::string> Fetch(const std::string& pathOrUrl);

  // Keeps damaged text where nothing overwrites it: "<path>.damaged-<UTC time>" next to the original (with "-2", "-3"...
  // when that name is taken). Returns the new file's path, nothing when it could not be written.
  static std::optional<std::string> KeepDamagedCopy(const std::string& path, std::string_view text);
};

}  // namespace sky
