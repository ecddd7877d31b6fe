#pragma once
#include <map>
#include <optional>
#include <string>

#include "board/core/BoardRules.h"

namespace sky::server {

// The rules of each rating board the service keeps, read from the game's own figure catalogue
// (<data folder>/content/figures.json), keyed by statistic name.
struct RatingRules {
  struct Board {
    std::string scene;  // the rating scene whose records the statistic takes
    core::BoardRules rules;
  };
  std::map<std::string, Board, std::less<>> boards;

  const Board* Find(std::string_view statistic) const;
};

// The rules, or nothing (with the reason in `error`) when the catalogue cannot be read or lacks a rating pool.
std::optional<RatingRules> LoadRatingRules(const std::string& dataFolder, std::string& error);

}  // namespace sky::server
