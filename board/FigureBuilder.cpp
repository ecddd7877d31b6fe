/*
 * Turns figure kinds from the catalogue into templates, functions that build a new figure object
 * on each call. MakePoolEntries pairs such a template with each pool entry's chance; when it is
 * called, the template makes the root with its Figure first and then adds the cubes one by one.
 */
#include "board/FigureBuilder.h"

#include "art/meshes/GameMeshes.h"
#include "board/Cube.h"
#include "board/FigureGeometry.h"
#include "board/Figure.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

// Falls back to one shared material registered by name, so later figures without a material of
// their own find it instead of registering another.
std::shared_ptr<Material> CubeMaterialOf(const FigureLook& look) {
  if (look.material) return look.material;
  static const char* kPlainName = "FigureCube";
  if (auto registered = Material::Find(kPlainName)) return registered;
  return Material::Register(std::make_shared<Material>(kPlainName));
}

void AddCube(GameObject& root, const FigureKind& kind, std::size_t index, const FigureLook& look,
             const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  const FigureCubeTemplate& made = kind.Cubes[index];
  GameObject* cube = NewObject("Cube" + std::to_string(index), &root.transform());
  cube->layer = look.layer;
  const FigureLocalPosition at = LocalPosition(kind, index);
  // Two cubes in columns 0 and 1 have local x -0.5 and 0.5; with a cell size of 2 they stand at -1
  // and 1.
  cube->transform().SetLocalPosition(Vector3(at.x * look.cellSize, 0, at.z * look.cellSize));
  cube->transform().SetLocalScale(Vector3(look.cellSize));
  cube->AddComponent<MeshFilter>(mesh);
  cube->AddComponent<MeshRenderer>(material);
  cube->AddComponent<BoxCollider>();
  Cube& component = cube->AddComponent<Cube>();
  component.positionForDetectedLose = {made.positionForDetectedLose.x, made.positionForDetectedLose.z};
  component.IdMaterial = made.IdMaterial;
  // Needs the Figure already on the root; appending here keeps the list in the kind's cube order.
  root.GetComponent<Figure>()->Cubes.emplace_back(&component);
}

}  // namespace

Template MakeFigureTemplate(const FigureKind& kind, const FigureLook& look) {
  // Captures copies of the kind and look, so the template still works after the catalogue it came
  // from is gone.
  return [kind, look]() -> GameObject* {
    art::RegisterGameMeshes();
    const std::shared_ptr<Mesh> mesh = Mesh::Find("Cube");
    const std::shared_ptr<Material> material = CubeMaterialOf(look);
    GameObject* root = NewObject(kind.kind);
    root->layer = look.layer;
    Figure& figured = root->AddComponent<Figure>();
    figured.offset = Vector3(kind.offset.x, kind.offset.y, kind.offset.z);
    for (std::size_t i = 0; i < kind.Cubes.size(); ++i) AddCube(*root, kind, i, look, mesh, material);
    return root;
  };
}

std::vector<FigureForSpawn> MakePoolEntries(const FigureCatalogue& catalogue, const std::vector<FigurePoolEntry>& entries,
                                            const FigureLook& look) {
  std::vector<FigureForSpawn> pool;
  for (const FigurePoolEntry& entry : entries) {
    if (entry.kind >= catalogue.kinds.size()) continue;
    const FigureKind& kind = catalogue.kinds[entry.kind];
    pool.push_back({MakeFigureTemplate(kind, look), entry.Range, kind.kind});
  }
  return pool;
}

}  // namespace sky
