/*
 * Builds the visible and touchable surroundings of a board scene: sky, camera, light, surface with
 * its cells, spawn slots and floor box. These objects stand in the scene at once, while markers,
 * tutorial hand, helper and single cube are handed over as templates to be built on demand.
 * BuildRatingGameWorld registers the meshes before anything looks them up and collects the results
 * in a RatingGameWorld for the wiring that follows. SceneMaterial, also used by other scene code,
 * shares materials by name.
 */
#include "scenes/RatingGameWorld.h"

#include "art/meshes/GameMeshes.h"
#include "board/FigureBuilder.h"
#include "economy/MaterialCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/CameraWidthFit.h"
#include "scenes/PlacementMarker.h"
#include "scenes/RatingGameScene.h"
#include "scenes/TutorialHand.h"

namespace sky {
namespace {

GameObject* AddMesh(GameObject& object, const char* mesh, std::shared_ptr<Material> material) {
  object.AddComponent<MeshFilter>(Mesh::Find(mesh));
  object.AddComponent<MeshRenderer>(std::move(material));
  return &object;
}

void Look(const WorldLayout& world) {
  // The settings are the current ones and not a copy, so this changes the look of whatever is
  // being rendered.
  RenderSettings& look = RenderSettings::Current();
  look.skyMode = SkyMode::Gradient;
  look.skyTop = world.skyTop;
  look.skyBottom = world.skyBottom;
  look.ambientLight = world.ambient;
  look.fog = true;
  // The fog takes the colour of the lower sky, so distant parts fade into the background without a
  // visible edge.
  look.fogColor = world.skyBottom;
  look.fogStart = 40;
  look.fogEnd = 140;
}

GameObject* MakeCamera(Scene& scene, const CameraLayout& layout) {
  GameObject* object = scene.CreateObject("Main Camera");
  object->tag = "MainCamera";
  object->transform().SetPosition(layout.position);
  object->transform().LookAt(layout.lookAt);
  auto& camera = object->AddComponent<Camera>();
  camera.fieldOfView = layout.fieldOfView;
  camera.clearFlags = CameraClearFlags::Skybox;
  // Given the same angle as the camera, as the base for its fitting; the two must be changed
  // together.
  object->AddComponent<CameraWidthFit>().fieldOfView = layout.fieldOfView;
  return object;
}

void MakeLight(Scene& scene) {
  GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({52, -28, 0});
  auto& light = sun->AddComponent<Light>();
  light.color = Color(1, 0.96f, 0.9f, 1);
  light.intensity = 1.05f;
}

// The surface the board component stands on: one cell tile scaled by the board to countBlock cells a side.
GameObject* MakeSurface(Scene& scene, const WorldLayout& world) {
  GameObject* surface = scene.CreateObject("MAIN_PANEL");
  // The placement mask in WireBoard holds this layer alone, so without it the ray would miss the
  // board.
  surface->layer = kBoardLayer;
  // The tile is 0.1 high and the board scales it ten times: its top is half a unit above its centre.
  surface->transform().SetPosition({world.boardCentre.x, world.surfaceY - 0.5f, world.boardCentre.y});
  AddMesh(*surface, "Board", SceneMaterial("BoardSurface", world.boardColour));
  // Has the tile's own size and is scaled with it: ten times makes it 1 high, which brings its top
  // to -0.5 + 0.5 = 0 from surfaceY.
  surface->AddComponent<BoxCollider>().size = Vector3(1, 0.1f, 1);
  return surface;
}

// The cells drawn on the surface, in two shades like a chequer, and the plinth the tower stands on.
void MakeCells(Scene& scene, const WorldLayout& world, int countBlock, std::vector<GameObject*>& made) {
  GameObject* cells = scene.CreateObject("BoardCells");
  const auto light = SceneMaterial("BoardCell", world.cellColour);
  const auto dark = SceneMaterial("BoardCellAlt", world.cellColourAlt);
  // Half the board's width, used to find its low corner. With 9 cells of size 1 it is 4.5, so
  // column 0 is centred at 4 below boardCentre.x and column 8 at 4 above it.
  const float half = static_cast<float>(countBlock) * world.grid / 2;
  for (int column = 0; column < countBlock; ++column)
    for (int row = 0; row < countBlock; ++row) {
      GameObject* cell = scene.CreateObject("Cell", &cells->transform());
      const float x = world.boardCentre.x - half + world.grid * (static_cast<float>(column) + 0.5f);
      // boardCentre is a point on the ground plane: its y is the z of the world.
      const float z = world.boardCentre.y - half + world.grid * (static_cast<float>(row) + 0.5f);
      cell->transform().SetPosition({x, world.surfaceY - art::kCellTileCentreBelowSurface, z});
      // Covers 94 percent of the cell, so a thin line of the surface shows between neighbours.
      cell->transform().SetLocalScale(Vector3(world.grid * 0.94f, 1, world.grid * 0.94f));
      // The surface rounds off under the outer ring, so those cells show their sides: they keep the whole tile.
      const bool outerRing = column == 0 || row == 0 || column == countBlock - 1 || row == countBlock - 1;
      // Neighbours along a row or column differ by one in column + row, so they never share a
      // shade.
      AddMesh(*cell, outerRing ? "Board" : "CellTile", (column + row) % 2 == 0 ? light : dark);
      made.push_back(cell);
    }
  GameObject* plinth = scene.CreateObject("Plinth");
  // The 1.2 makes a rim of 0.6 on each side: 9 cells of size 1 give 10.2. The plinth is not added
  // to made, so the board does not get it among its surface pieces.
  const float side = static_cast<float>(countBlock) * world.grid + 1.2f;
  plinth->transform().SetPosition({world.boardCentre.x, world.surfaceY - 0.75f, world.boardCentre.y});
  plinth->transform().SetLocalScale({side, 1.4f, side});
  AddMesh(*plinth, "FloorBlock", SceneMaterial("Plinth", world.plinthColour));
}

GameObject* MakeSlots(Scene& scene, const WorldLayout& world, const BoardLayout& board, std::vector<GameObject*>& slots) {
  GameObject* parent = scene.CreateObject("Spawners");
  const auto pad = SceneMaterial("SlotPad", world.slotColour, true);
  for (std::size_t i = 0; i < board.slots.size(); ++i) {
    GameObject* slot = scene.CreateObject("Spawn" + std::to_string(i), &parent->transform());
    slot->tag = "Spawn";
    slot->layer = kSpawnLayer;
    slot->transform().SetLocalPosition(board.slots[i]);
    // The slot itself carries the collider and the layer; the pad below is a mesh alone, so a ray
    // finds the slot and not its picture.
    slot->AddComponent<BoxCollider>().size = board.slotSize;
    GameObject* look = scene.CreateObject("SlotPad", &slot->transform());
    look->transform().SetLocalPosition({0, -0.45f, 0});
    look->transform().SetLocalScale({board.slotSize.x * 0.95f / 0.92f, 1, board.slotSize.z * 0.95f / 0.92f});
    AddMesh(*look, "Marker", pad);
    slots.push_back(slot);
  }
  return parent;
}

GameObject* MakeFloorBox(Scene& scene, const WorldLayout& world, int countBlock) {
  GameObject* box = scene.CreateObject("floorObjectForOptimized");
  box->transform().SetPosition({world.boardCentre.x, world.floorBoxPositionY, world.boardCentre.y});
  const float side = static_cast<float>(countBlock) + 0.1f;
  box->transform().SetLocalScale({side, world.floorBoxScaleY, side});
  const BoardMaterials& board = GameBoardMaterials();
  AddMesh(*box, "FloorBlock", board.floor ? board.floor : SceneMaterial("FloorBox", Color(0.85f, 0.76f, 0.65f, 1)));
  // Starts hidden and is handed to the board as floorBlock.
  box->SetActive(false);
  return box;
}

Template MarkerTemplate(const std::string& name, Color ghostColour, Color edgeColour, float height) {
  // The name serves only to keep the materials apart. SceneMaterial returns what is already
  // registered under a name, so two markers with the same name would share the first one's
  // colours.
  const auto ghost = SceneMaterial((name + "Ghost").c_str(), ghostColour, true);
  const auto edge = SceneMaterial((name + "Edge").c_str(), edgeColour, true);
  return [ghost, edge, height] {
    GameObject* root = NewObject("PlacementMarker");
    GameObject* cube = NewObject("Ghost", &root->transform());
    // The ghost is scaled on a child, so the root stays unscaled and the frame keeps its own
    // proportions.
    cube->transform().SetLocalScale({0.9f, height * 0.9f, 0.9f});
    AddMesh(*cube, "Cube", ghost);
    GameObject* frame = NewObject("Frame", &root->transform());
    frame->transform().SetLocalScale({1.04f, 1, 1.04f});
    AddMesh(*frame, "Marker", edge);
    root->AddComponent<PlacementMarker>();
    return root;
  };
}

Template HelperTemplate(const WorldLayout& world) {
  const auto look = SceneMaterial("HelperCube", world.helperColour, true);
  // Copied out because the template may be called after the reference to the layout is no longer
  // valid.
  const float height = world.HeightBlock;
  return [look, height] {
    GameObject* helper = NewObject("HelperCube");
    helper->transform().SetLocalScale({0.96f, height, 0.96f});
    AddMesh(*helper, "Cube", look);
    return helper;
  };
}

Template OneCubeTemplate(const WorldLayout& world) {
  FigureKind single;
  single.kind = "LoadCube";
  // One cube in cell (0, 0). Going through the figure builder gives it the layer and cell size
  // that WireSpawner also sets for the spawned figures.
  single.Cubes.push_back({{0, 0}, 1});
  FigureLook look;
  look.layer = kFigureLayer;
  look.cellSize = world.grid;
  const Template figure = MakeFigureTemplate(single, look);
  const float height = world.HeightBlock;
  return [figure, height] {
    GameObject* root = figure();
    // The builder is not told the block height, so the finished root is stretched to it. A null
    // from the builder is passed on unchanged.
    if (root) root->transform().SetLocalScale({1, height, 1});
    return root;
  };
}

}  // namespace

std::shared_ptr<Material> SceneMaterial(const char* name, Color colour, bool transparent) {
  // The first caller decides: if the name is known, colour and transparent are ignored. A changed
  // colour therefore needs a new name, or it has no effect while the old material is still
  // registered.
  if (auto known = Material::Find(name)) return known;
  auto material = std::make_shared<Material>(name, colour);
  material->transparent = transparent;
  return Material::Register(material);
}

RatingGameWorld BuildRatingGameWorld(Scene& scene, const WorldLayout& world, const BoardLayout& board) {
  // Must come before the Make functions, which find their meshes by name.
  art::RegisterGameMeshes();
  Look(world);
  RatingGameWorld made;
  made.camera = MakeCamera(scene, board.camera);
  MakeLight(scene);
  made.board = MakeSurface(scene, world);
  // Put in before the cells, so the surface is always the first piece.
  made.surfacePieces.push_back(made.board);
  MakeCells(scene, world, board.countBlock, made.surfacePieces);
  made.spawnerParent = MakeSlots(scene, world, board, made.slots);
  made.floorBox = MakeFloorBox(scene, world, board.countBlock);
  made.marker = MarkerTemplate("Marker", world.markerColour, world.markerEdgeColour, world.HeightBlock);
  made.blockedMarker =
      MarkerTemplate("BlockedMarker", world.blockedMarkerColour, world.blockedMarkerEdgeColour, world.HeightBlock);
  made.tutorialHand = TutorialHandTemplate(world);
  made.helper = HelperTemplate(world);
  made.oneCube = OneCubeTemplate(world);
  return made;
}

}  // namespace sky
