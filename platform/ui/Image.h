#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace sky {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture or a plain coloured rectangle. `sprite` names a picture the renderer resolves; empty
// draws the colour alone. Sliced keeps the corners (border: left, bottom, right, top, in canvas units
// of the drawn rectangle) and stretches the middle; Filled draws fillAmount (0..1) of the picture
// along fillMethod from fillOrigin (Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
// Radial360: 0 bottom, 1 right, 2 top, 3 left). preserveAspect fits the picture's aspect inside the
// rectangle (Simple and Filled).
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  Vector4 border{0, 0, 0, 0};
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

 private:
  float fillAmount_ = 1;
};

}  // namespace sky
