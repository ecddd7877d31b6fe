/*
 * Works out a graphic's final colour on each call from its own colour, the tint of an enabled
 * Selectable and the alpha of the groups above it; nothing is cached.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sky {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::groupAlpha() const {
  float alpha = 1;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    alpha *= group->alpha;
    // Comes after the multiply, so this group still counts: alpha 0.5 here under a parent of 0.4
    // gives 0.5, not 0.2.
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

Color Graphic::drawColor() const {
  Color c = color;
  if (const Selectable* source = tintSource_.get(); source && source->enabled()) {
    Color tint = source->tintColor();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  c.a *= groupAlpha();
  return c;
}

void Graphic::SetTintSource(Selectable* source) { tintSource_ = source; }

}  // namespace sky
