/*
 * Hands out rising showing numbers from state held by the current engine, and tracks which one is
 * open.
 */
#include "services/RewardedShowings.h"

#include "platform/core/Engine.h"

namespace sky {
namespace {

struct Showings {
  RewardedShowings::Id latest = 0;
  RewardedShowings::Id open = 0;
};

Showings& State() { return Engine::Current().State<Showings>(); }

}  // namespace

RewardedShowings::Id RewardedShowings::BeginShown() { return State().open = ++State().latest; }

// Leaves the open number alone: with 4 open, this returns 5 and 4 stays open.
RewardedShowings::Id RewardedShowings::RecordNotShown() { return ++State().latest; }

void RewardedShowings::EndOpen() { State().open = 0; }

RewardedShowings::Id RewardedShowings::latest() { return State().latest; }

RewardedShowings::Id RewardedShowings::open() { return State().open; }

}  // namespace sky
