/*
 * Builds a full-screen panel under a canvas of its own and hands back references to the two
 * objects needed later: the canvas and the countdown text. ShowSecondsLeft() and Close() test
 * their reference first and do nothing when it is empty.
 */
#include "platform/sdk/AdVideoPanel.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky::ads {
namespace {

Text& AddLabel(GameObject& object, std::string text, int fontSize) {
  auto& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color(1, 1, 1, 1);
  // Labels ignore presses, so one on the word "Close" is left to the button that the label covers.
  label.raycastTarget = false;
  return label;
}

}  // namespace

AdVideoPanel AdVideoPanel::Open(std::function<void()> onClose) {
  GameObject* canvasObject = NewObject("AdCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>().sortingOrder = kSortingOrder;
  DontDestroyOnLoad(canvasObject);

  GameObject* backdrop = NewObject("AdVideoPanel", &canvasObject->transform());
  backdrop->AddComponent<RectTransform>().StretchBetween({0, 0}, {1, 1});
  backdrop->AddComponent<Image>().color = Color(0.03f, 0.03f, 0.05f, 0.97f);  // takes every press behind it

  GameObject* title = NewObject("AdTitleText", &backdrop->transform());
  title->AddComponent<RectTransform>().StretchBetween({0.05f, 0.6f}, {0.95f, 0.7f});
  AddLabel(*title, "Rewarded video", 80);

  GameObject* countdown = NewObject("AdCountdownText", &backdrop->transform());
  countdown->AddComponent<RectTransform>().StretchBetween({0.05f, 0.45f}, {0.95f, 0.55f});
  Text& countdownText = AddLabel(*countdown, "", 64);

  GameObject* close = NewObject("AdCloseButton", &backdrop->transform());
  auto& closeRect = close->AddComponent<RectTransform>();
  // Anchors and pivot all sit at the top right corner, so the button keeps its size and margin
  // whatever the screen: it spans 260 to 40 units from the right edge and 40 to 160 from the top.
  closeRect.anchorMin = closeRect.anchorMax = {1, 1};
  closeRect.pivot = {1, 1};
  closeRect.anchoredPosition = {-40, -40};
  closeRect.sizeDelta = {220, 120};
  close->AddComponent<Image>().color = Color(0.25f, 0.25f, 0.3f, 1);
  // A press only runs onClose; the panel stays up until Close() is called.
  close->AddComponent<Button>().onClick.AddListener(std::move(onClose));
  GameObject* closeLabel = NewObject("AdCloseLabel", &close->transform());
  closeLabel->AddComponent<RectTransform>().StretchBetween({0, 0}, {1, 1});
  AddLabel(*closeLabel, "Close", 48);

  return {canvasObject, &countdownText};
}

void AdVideoPanel::ShowSecondsLeft(int seconds) const {
  if (countdown) countdown->text = "Reward in " + std::to_string(seconds) + " s";
}

void AdVideoPanel::Close() const {
  if (root) Destroy(root.get());
}

}  // namespace sky::ads
