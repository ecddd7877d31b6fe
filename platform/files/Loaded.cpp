#include "platform/files/Loaded.h"

#include "platform/core/Log.h"

namespace sky {

std::string DataProblem::Text() const {
  std::string text = file;
  if (!entry.empty()) text += (text.empty() ? "" : ": ") + entry;
  return text + (text.empty() ? "" : ": ") + what;
}

void LogProblems(const std::vector<DataProblem>& problems) {
  for (const auto& problem : problems) Debug::LogWarning(problem.Text());
}

}  // namespace sky
