#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// The largest file each kind of reader takes in. A bigger file is refused with one error line, so neither a huge file
// nor an endless one (a link to /dev/zero) can exhaust memory.
struct ReadCap {
  static constexpr std::size_t kPreferenceFile = std::size_t{32} << 20;  // room for a few hundred thousand entries
  static constexpr std::size_t kLanguageFile = std::size_t{16} << 20;    // a whole translation is a few hundred KB
  static constexpr std::size_t kContentFile = std::size_t{4} << 20;      // levels, catalogues, settings
  static constexpr std::size_t kBoardSave = std::size_t{1} << 20;        // a board with both floors full is about 12 KB
  static constexpr std::size_t kFont = std::size_t{64} << 20;            // a font with every CJK glyph is about 20 MB
};

// What an atomic write came to: the error line when it failed, a warning when the file is written but its folder
// entry could not be synced.
struct AtomicWriteOutcome {
  bool written = false;
  std::string error;
  std::string warning;
};

// The app's file system: the persistent data folder (read and write whole text files, always atomically) and the
// read-only streaming-assets folder, read as a file or, where the path is a URL, through Fetch.
class Files {
 public:
  // $XDG_DATA_HOME/skyloft, else ~/.local/share/skyloft, unless set; created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);  // an empty path restores the default
  // Unless set: the data installed with the program, else (a program run from its build folder) the source tree's data/.
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // A file of the persistent data folder / of the streaming-assets folder.
  static std::string PersistentPath(std::string_view fileName);
  static std::string StreamingAssetPath(std::string_view fileName);

  // The whole file, bytes unchanged (after any background write of it has landed, see BackgroundWrites); nothing when it is missing or unreadable. Anything but a regular file (a folder,
  // a pipe, a device) and a file larger than maxBytes is refused. Every failure but a missing file logs one error.
  static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = ReadCap::kContentFile);
  static bool Exists(const std::string& path);

  // Replaces the file as a whole or not at all: a temporary file in the same folder is written, flushed to disk and
  // renamed over the target, then the folder is synced. On failure logs one error line, leaves the old file, returns false.
  static bool WriteAllTextAtomic(const std::string& path, std::string_view text);
  // The same steps, safe on any thread: nothing is logged and no listener is called; ReportAtomicWrite does that
  // afterwards on the main thread and returns whether the file was written.
  static AtomicWriteOutcome WriteAtomicUnreported(const std::string& path, std::string_view text);
  static bool ReportAtomicWrite(const std::string& path, const AtomicWriteOutcome& outcome);
  // Called with the path after every successful atomic write, where a backend keeps files in a store of its own that
  // has to be told (the browser's IndexedDB); empty to stop.
  static void SetDurableWriteListener(std::function<void(const std::string& path)> listener);
  // Removes the temporary files of writes that never finished (the process was killed) from the folder; logs how many.
  // Only while no other writer uses the folder, that is with its DataFolderLock held.
  static void RemoveStaleTemporaryFiles(const std::string& folder);

  // Reads a path or URL. Paths without "://" are read as files; "file://" URLs (empty or "localhost" host) are
  // percent-decoded and read; other schemes are not supported. Every failure logs one error line.
  static std::optional<std::string> Fetch(const std::string& pathOrUrl, std::size_t maxBytes = ReadCap::kContentFile);

  // Keeps damaged text where nothing overwrites it: "<path>.damaged-<UTC time>" next to the original (with "-2", "-3"...
  // when that name is taken). Returns the new file's path, nothing when it could not be written.
  static std::optional<std::string> KeepDamagedCopy(const std::string& path, std::string_view text);
};

}  // namespace sky
