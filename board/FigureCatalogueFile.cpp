/*
 * Brings the catalogue in from disk in two ways: a check that returns its problems, and a load
 * that logs them and keeps whatever could be read. Both test the parsed value, so entries the
 * reader left out count against a pool's fitness.
 */
#include "board/FigureCatalogue.h"

#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"

namespace sky {

std::vector<DataProblem> CheckFigureData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kFigureCatalogueFile, problems);
  if (!text) return problems;
  const Loaded<FigureCatalogue> read = ReadFigureCatalogue(*text);
  problems = read.problems;
  const std::vector<DataProblem> unfit = CheckFigureCatalogue(read.value);
  problems.insert(problems.end(), unfit.begin(), unfit.end());
  return problems;
}

FigureCatalogue LoadFigureCatalogue() {
  const auto text = ReadShippedContent(kFigureCatalogueFile);
  // Without the text the caller gets a catalogue with no kinds and no pools.
  if (!text) return {};
  Loaded<FigureCatalogue> read = ReadFigureCatalogue(*text);
  LogProblems(read.problems);
  LogProblems(CheckFigureCatalogue(read.value));
  return std::move(read.value);
}

}  // namespace sky
