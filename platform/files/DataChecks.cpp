/*
 * Reads shipped text files, either adding problems to the caller's list or logging them at once;
 * both ways return nothing on failure.
 */
#include "platform/files/DataChecks.h"

#include "platform/files/Files.h"

namespace sky {

std::optional<std::string> ReadDataFile(const std::string& assetsFolder, const std::string& relativePath,
                                        std::vector<DataProblem>& problems) {
  const std::string path = assetsFolder + "/" + relativePath;
  // Tested before the read because ReadAllText returns nothing for a missing file and a refused
  // one alike, and each gets its own problem text.
  if (!Files::Exists(path)) {
    problems.push_back({relativePath, "", "the file is missing"});
    return std::nullopt;
  }
  std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) problems.push_back({relativePath, "", "the file cannot be read: " + Files::ReadRefusal(path, ReadCap::kContentFile)});
  return text;
}

std::optional<std::string> ReadShippedContent(const std::string& relativePath) {
  std::optional<std::string> text = Files::ReadAllText(Files::StreamingAssetPath(relativePath), ReadCap::kContentFile);
  if (!text) LogProblems({{relativePath, "", "the file is missing or cannot be read"}});
  return text;
}

}  // namespace sky
