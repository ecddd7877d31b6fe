#pragma once
#include <string>

#include "platform/core/Component.h"

namespace sky {

// Localizes the text widget on its object when its scene starts: the text of `key` (unless `isFont`, which keeps the
// widget's own text) and, in every case, the language's font.
class LocalizedText : public Component {
 public:
  std::string key;
  bool isFont = false;

  LocalizedText() = default;
  explicit LocalizedText(std::string textKey, bool fontOnly = false) : key(std::move(textKey)), isFont(fontOnly) {}

  void Start() override;
};

}  // namespace sky
