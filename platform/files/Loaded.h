#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sky {

// One thing wrong in a piece of outside data: which file, which entry of it (empty for the file as a whole), and what.
struct DataProblem {
  std::string file;
  std::string entry;
  std::string what;
  // "<file>: <entry>: <what>", the entry left out when empty.
  std::string Text() const;
};

// What a reader of outside data hands back: the value it could read (never less than the defaults) and every problem
// it met on the way. Callers in the game log the problems and go on; the data check fails on any of them.
template <class T>
struct Loaded {
  T value{};
  std::vector<DataProblem> problems;

  bool clean() const { return problems.empty(); }
  void Problem(std::string file, std::string entry, std::string what) {
    problems.push_back({std::move(file), std::move(entry), std::move(what)});
  }
  template <class U>
  void Absorb(const Loaded<U>& other) {
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
  }
};

// Logs each problem as one warning line.
void LogProblems(const std::vector<DataProblem>& problems);
// The first problem's text, with how many more there are: for a single line about a damaged file.
std::string SummarizeProblems(const std::vector<DataProblem>& problems);

}  // namespace sky
