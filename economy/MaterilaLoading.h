#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace sky {

// The material that one material id of a set is drawn with.
struct MaterialSet {
  int idMaterial = 0;
  std::shared_ptr<Material> material;
};

// One skin for the cubes: a material per material id.
struct SetMt {
  std::string NameSet;
  int idSet = 0;
  std::vector<MaterialSet> materials;
};

// The scene's catalogue of material sets.
class MaterilaLoading : public Component {
 public:
  static inline Ref<MaterilaLoading> Instance;
  std::vector<SetMt> Sets;

  void Awake() override { Instance = this; }
};

}  // namespace sky
