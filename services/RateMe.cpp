/*
 * Counts scene starts in the store and shows the rating panel on every third one. Start tests
 * whether the RateGame key exists, not its value, so once it is there both the counting and the
 * asking end.
 */
#include "services/RateMe.h"

#include <limits>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "services/AnalyticsManager.h"
#include "services/StoreSettings.h"

namespace sky {
namespace {

constexpr int kAskEvery = 3;

}  // namespace

void RateMe::Awake() { Instance = this; }

void RateMe::Start() {
  if (GameStore::HasKey(Keys::RateGame)) return;
  // A damaged count starts again from 0 rather than wrapping past the top of the range.
  const int stored = GameStore::GetInt(Keys::countLogIn);
  // A stored 2 becomes 3 and opens the panel; a negative count or the largest int becomes 1, so
  // the addition cannot overflow.
  countLogIn = stored < 0 || stored == std::numeric_limits<int>::max() ? 1 : stored + 1;
  GameStore::SetInt(Keys::countLogIn, countLogIn);
  if (countLogIn % kAskEvery == 0)
    if (GameObject* panel = PanelRateMe.get()) panel->SetActive(true);
}

void RateMe::OpenMarket() {
  GameStore::SetBool(Keys::RateGame, true);
  Device::OpenURL(StoreSettings::Get().PageUrl());
  AnalyticsManager::RateGame("Yes");
  if (GameObject* panel = PanelRateMe.get()) panel->SetActive(false);
}

void RateMe::Close() {
  GameStore::SetBool(Keys::RateGame, false);
  AnalyticsManager::RateGame("No");
}

}  // namespace sky
