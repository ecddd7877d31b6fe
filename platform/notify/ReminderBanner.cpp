/*
 * Builds a separate object tree for each notification shown: a canvas as root, a banner along its
 * top edge and two lines of text in the banner. Everything hangs under the root, so destroying
 * that one object, by tap or by timer, removes the whole tree.
 */
#include "platform/notify/ReminderBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky::notify {
namespace {

void AddBannerLine(GameObject& parent, const char* name, std::string text, int size, Vector2 anchorMin,
                   Vector2 anchorMax, const std::string& font) {
  GameObject* line = NewObject(name, &parent.transform());
  auto& rect = line->AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {-80, 0};
  auto& label = line->AddComponent<Text>();
  label.text = std::move(text);
  label.font = font;
  label.fontSize = size;
  label.alignment = TextAnchor::MiddleLeft;
  label.color = Color(0.1f, 0.12f, 0.2f, 1);
  // Lets a tap on the text reach the banner's button.
  label.raycastTarget = false;
  label.resizeTextForBestFit = true;
  // Long text may shrink to half the given size: 54 goes down to 27, 42 to 21.
  label.resizeTextMinSize = size / 2;
  label.resizeTextMaxSize = size;
}

}  // namespace

void ReminderBanner::Show(const Notification& notification, const std::string& font) {
  GameObject* canvasObject = NewObject("ReminderCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>().sortingOrder = kSortingOrder;
  DontDestroyOnLoad(canvasObject);

  GameObject* banner = NewObject("ReminderBanner", &canvasObject->transform());
  auto& rect = banner->AddComponent<RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.anchoredPosition = {0, -30};
  // The anchors span the width but meet vertically, so -60 narrows the banner relative to the
  // canvas while 230 is its height.
  rect.sizeDelta = {-60, 230};
  auto& background = banner->AddComponent<Image>();
  background.color = Color(0.97f, 0.97f, 1, 0.97f);
  background.sprite = "Rounded";
  background.type = ImageType::Sliced;
  background.border = Vector4(44);
  Ref<GameObject> root = canvasObject;
  banner->AddComponent<Button>().onClick.AddListener([root] {
    // Tap and timer both aim at the same canvas, so the reference is tested before use.
    if (root) Destroy(root.get());
  });
  AddBannerLine(*banner, "ReminderTitle", notification.title, 54, {0, 0.52f}, {1, 0.92f}, font);
  AddBannerLine(*banner, "ReminderText", notification.text, 42, {0, 0.08f}, {1, 0.5f}, font);
  Destroy(canvasObject, kSeconds);
}

}  // namespace sky::notify
