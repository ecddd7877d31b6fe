#include "economy/ShopController.h"

#include <string>

#include "economy/ShopManager.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/ui/Text.h"

namespace sky {
namespace {

int StoredOrSeeded(const char* key, int firstRun) {
  if (!Data_LoaderController::HasKey(key)) Data_LoaderController::SetInt(key, firstRun);
  return Data_LoaderController::GetInt(key);
}

}  // namespace

void ShopController::Awake() {
  Instance = this;
  countAxePick = StoredOrSeeded(Keys::countAxePick, Keys::FirstRun::countAxePick);
  countReplaceFigure = StoredOrSeeded(Keys::countReplaceFigure, Keys::FirstRun::countReplaceFigure);
}

void ShopController::UpdateInfo() {
  if (Text* t = countCoinTxt.get(); t && ShopManager::Instance) t->text = std::to_string(ShopManager::Instance->coin);
  if (Text* t = countAxePickTxt.get()) t->text = std::to_string(countAxePick);
  if (Text* t = countReplaceFigureTxt.get()) t->text = std::to_string(countReplaceFigure);
}

}  // namespace sky
