#pragma once
#include <memory>
#include <vector>

#include "economy/CubeSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Material;
class MeshRenderer;

// The catalogue of material sets of a scene. At creation it publishes itself, seeds the equipped set (1) and the sets
// owned from the first launch (1, 16, 17) when they are not stored yet, and takes the shipped sets when the scene gave
// it none. It installs EquippedMaterial as the material theme's source: cubes made afterwards take their material
// from the equipped set.
class MaterialLoader : public Component {
 public:
  static inline Ref<MaterialLoader> Instance;

  std::vector<CubeSkin> Sets;

  void Awake() override;

  // The material the equipped set ("SelectedSetsId") gives material id `idMaterial`, looked up in Instance's Sets:
  // the last matching entry of the last matching set. Null when there is no catalogue, no set with that id or no
  // entry for the material id: the cube then keeps the material it was made with.
  static std::shared_ptr<Material> EquippedMaterial(int idMaterial);
  // Gives `renderer` that material as its shared material; with none it leaves the renderer alone. True when given.
  static bool ApplyEquippedMaterial(MeshRenderer& renderer, int idMaterial);
};

// The lookup itself, over any list of sets: every set with `idSet`, every entry with `idMaterial`, in list order;
// the last match is the answer. Null when nothing matches.
std::shared_ptr<Material> FindSetMaterial(const std::vector<CubeSkin>& sets, int idSet, int idMaterial);

}  // namespace sky
