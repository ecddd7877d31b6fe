/*
 * Turns problems into text: Text() joins the parts of one, and the log and the summary are both
 * built on it.
 */
#include "platform/files/Loaded.h"

#include "platform/core/Log.h"

namespace sky {

std::string DataProblem::Text() const {
  std::string text = file;
  // The colon is added only after text that is there, so an empty file with entry "a" and what "b"
  // gives "a: b".
  if (!entry.empty()) text += (text.empty() ? "" : ": ") + entry;
  return text + (text.empty() ? "" : ": ") + what;
}

void LogProblems(const std::vector<DataProblem>& problems) {
  for (const auto& problem : problems) Debug::LogWarning(problem.Text());
}

std::string SummarizeProblems(const std::vector<DataProblem>& problems) {
  if (problems.empty()) return "no problems";
  std::string summary = problems.front().Text();
  if (problems.size() > 1) summary += " (and " + std::to_string(problems.size() - 1) + " more problems)";
  return summary;
}

}  // namespace sky
