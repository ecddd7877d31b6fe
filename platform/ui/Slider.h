#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace sky {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue (rounded when wholeNumbers), shown by stretching fillRect from
// the start of its parent to the value and by placing handleRect at the value. Pressing and dragging
// an interactable slider sets the value from the pointer along the handle's (else the fill's, else the
// slider's own) parent rectangle. The value is kept clamped; onValueChanged runs when it changes.
class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetRange(float minValue, float maxValue);  // re-clamps the value
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool handlesDrag() const override { return true; }
  bool useDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void Awake() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screenPoint);
  void UpdateVisuals();
  RectTransform* trackRect() const;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace sky
