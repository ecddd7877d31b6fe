/*
 * Places each active child by overwriting its anchors, pivot, position and width offset, and takes
 * only the height from it.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sky {

void VerticalLayoutGroup::Arrange() {
  float y = paddingTop;
  bool any = false;
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !object.activeSelf() || object.isDestroying()) continue;
    if (any) y += spacing;
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    // With paddingTop 10, spacing 5 and heights 20 and 30, the rows start at -10 and -35, and y
    // ends at 65.
    rect->anchoredPosition = {0, -y};
    rect->sizeDelta.x = 0;
    y += rect->sizeDelta.y;
    any = true;
  }
  if (!fitHeight) return;
  if (RectTransform* own = GetComponent<RectTransform>()) own->sizeDelta.y = y + paddingBottom;
}

}  // namespace sky
