/*
 * Takes a nickname from the input field to the store, the leaderboard service and the scene's
 * OnlineLeaderboard. Each edit goes through EnterText, which leaves the cleaned text in NickName;
 * Submit reads that member, not the field, and measures it again. Both use ShownLength, so the
 * message on screen and the check at the button agree.
 */
#include "services/NicknamePanel.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/text/NameCleaning.h"
#include "platform/text/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/OnlineLeaderboard.h"
#include "services/LeaderboardErrors.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

// The name's length in 16-bit units, as a name that shows nothing (zero-width characters, combining marks alone,
// blank letters) counts as empty: the online service refuses it like one.
std::size_t ShownLength(const std::string& name) {
  return text::HasVisibleCharacter(name) ? text::Utf16Length(name) : 0;
}

}  // namespace

void NicknamePanel::Awake() {
  NickName.clear();
  if (GameObject* panel = PanelEnterName.get()) panel->SetActive(!GameStore::HasKey(Keys::NickName));
}

void NicknamePanel::Start() {
  if (SmallLength) SmallLength->font = service_texts::LocalizationFont();
  ShowMessage("MinSymbTxt", kShort);
}

void NicknamePanel::ShowMessage(const char* key, Color colour) {
  if (!SmallLength) return;
  SmallLength->text = service_texts::Localized(key);
  SmallLength->color = colour;
}

void NicknamePanel::EnterText(const std::string& t) {
  NickName = text::CleanDisplayName(t);
  // Written back only when cleaning changed something, and without notifying, so that the
  // correction does not call EnterText again through the field's change event.
  if (InputField* field = nameField.get(); field && field->text() != NickName) field->SetTextWithoutNotify(NickName);
  const std::size_t length = ShownLength(NickName);
  // Both limits are inclusive: lengths 3 and 18 are good, 2 and 19 are not. A character outside
  // the basic 16-bit range, such as most emoji, counts as two.
  if (length < kMinLength)
    ShowMessage("MinSymbTxt", kShort);
  else if (length > kMaxLength)
    ShowMessage("MaxSymbTxt", kShort);
  else
    ShowMessage("GoodTxt", kGood);
}

void NicknamePanel::Submit() {
  service_texts::PlayTapSound();
  const std::size_t length = ShownLength(NickName);
  // NickName is empty after Awake, so a tap before anything was typed has length 0 and stops here,
  // with the panel still open.
  if (length < kMinLength || length > kMaxLength) return;
  leaderboard::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = NickName;
  leaderboard::LeaderboardClient::Current().service().UpdateUserTitleDisplayName(
      request, [](const leaderboard::UpdateUserTitleDisplayNameResult&) {},
      [](const leaderboard::LeaderboardError& error) {
        Debug::LogError(playfab_log::kDebugInformation);
        Debug::LogError(error.GenerateErrorReport());
      });
  GameStore::SetString(Keys::NickName, NickName);
  if (OnlineLeaderboard* board = OnlineLeaderboard::Instance.get()) board->ShowOwnName(NickName);
  if (GameObject* panel = PanelEnterName.get()) panel->SetActive(false);
}

}  // namespace sky
