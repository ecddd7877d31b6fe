/*
 * Runs the nickname panel from its first display to the submission. Awake shows or hides it by the
 * stored key, EnterText keeps the cleaned text in NickName and chooses the message, and Submit
 * sends and stores that same member. The messages do not disable the button, so Submit tests the
 * length again.
 */
#include "services/EnterNamePlayFab.h"

#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/text/NameCleaning.h"
#include "platform/text/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/PlayFabErrors.h"
#include "services/ServiceTexts.h"

namespace sky {

void EnterNamePlayFab::Awake() {
  NickName.clear();
  if (GameObject* panel = PanelEnterName.get()) panel->SetActive(!Data_LoaderController::HasKey(Keys::NickName));
}

void EnterNamePlayFab::Start() {
  if (SmallLength) SmallLength->font = service_texts::LocalizationFont();
  ShowMessage("MinSymbTxt", kShort);
}

void EnterNamePlayFab::ShowMessage(const char* key, Color colour) {
  if (!SmallLength) return;
  SmallLength->text = service_texts::Localized(key);
  SmallLength->color = colour;
}

void EnterNamePlayFab::EnterText(const std::string& t) {
  NickName = text::CleanDisplayName(t);
  // Written back only when cleaning changed something, and without notifying, because the field's
  // change event is what calls EnterText.
  if (InputField* field = nameField.get(); field && field->text() != NickName) field->SetTextWithoutNotify(NickName);
  // Counted in UTF-16 units, so a character outside the basic plane counts as two: two such emoji
  // measure 4 and pass the minimum of 3.
  const std::size_t length = text::Utf16Length(NickName);
  if (length < kMinLength)
    ShowMessage("MinSymbTxt", kShort);
  else if (length > kMaxLength)
    ShowMessage("MaxSymbTxt", kShort);
  else
    ShowMessage("GoodTxt", kGood);
}

void EnterNamePlayFab::Submit() {
  service_texts::PlayTapSound();
  const std::size_t length = text::Utf16Length(NickName);
  if (length < kMinLength || length > kMaxLength) return;
  leaderboard::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = NickName;
  leaderboard::LeaderboardClient::Current().service().UpdateUserTitleDisplayName(
      request, [](const leaderboard::UpdateUserTitleDisplayNameResult&) {},
      [](const leaderboard::PlayFabError& error) {
        Debug::LogError(playfab_log::kDebugInformation);
        Debug::LogError(error.GenerateErrorReport());
      });
  // This does not depend on the service's answer: an error reply is only logged, while the name is
  // stored and the panel closed.
  Data_LoaderController::SetString(Keys::NickName, NickName);
  if (GameObject* panel = PanelEnterName.get()) panel->SetActive(false);
}

}  // namespace sky
