#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/RatingRules.h"

namespace sky::server {

// What the replay of a submitted game record came to: the height the game reached, or why it is no game.
struct VerifiedScore {
  std::optional<int> height;  // empty when the record does not replay
  std::string why;
  std::chrono::steady_clock::duration took{};
};

// Replays a rating game's record to find the height it really reached.
class ScoreVerifier {
 public:
  virtual ~ScoreVerifier() = default;
  virtual VerifiedScore Replay(std::string_view statistic, std::string_view record) const = 0;
};

// The game's own rules core replays the record on the rules of the statistic's rating board.
class ReplayingVerifier : public ScoreVerifier {
 public:
  explicit ReplayingVerifier(RatingRules rules) : rules_(std::move(rules)) {}
  VerifiedScore Replay(std::string_view statistic, std::string_view record) const override;

 private:
  RatingRules rules_;
};

}  // namespace sky::server
