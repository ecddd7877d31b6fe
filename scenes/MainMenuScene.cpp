/*
 * Assembles the main menu in a fixed order: sky and camera, controllers, globes with their
 * landmarks, canvas widgets, then the panels that have builders of their own. The controllers come
 * before the widgets because the buttons' actions are bound to them while the widgets are being
 * built. WireMenu then gives the controllers the widgets they work on, and the panel pieces rely
 * on that wiring. Globes and landmarks share one physics layer, so a press's ray meets whichever
 * of them is in front.
 */
#include "scenes/MainMenuScene.h"

#include <map>
#include <string>

#include "art/meshes/GlobeModels.h"
#include "art/meshes/LandmarkModels.h"
#include "world/SwipeController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/OccludingSphere.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/EventManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "scenes/MainMenuLayout.h"
#include "scenes/MainMenuPieces.h"
#include "scenes/ShopPanel.h"
#include "presentation/SettingsController.h"
#include "world/BuildInfo.h"
#include "world/ClickBuildController.h"
#include "world/LevelController.h"
#include "world/MapBlockers.h"
#include "world/Menu.h"
#include "world/WorldData.h"

namespace sky {
namespace {

// The layer of the globes and their landmarks, which a press's ray is cast against.
constexpr int kMapLayer = 10;
// Share of the natural tilt away from the pole that a landmark keeps: 1 would stand it square to
// the surface, 0 would stand every model as at the pole.
constexpr float kLean = 0.7f;
constexpr float kSunk = 0.985f;

// Writes to the shared current settings, and turns fog off outright so that the menu does not
// depend on the value they held before.
void MenuLook(const MenuSceneLayout& layout) {
  RenderSettings& look = RenderSettings::Current();
  look.skyMode = SkyMode::Gradient;
  look.skyTop = layout.skyTop;
  look.skyBottom = layout.skyBottom;
  look.ambientLight = layout.ambient;
  look.fog = false;
}

void MenuCamera(Scene& scene, const CameraLayout& layout) {
  GameObject* object = scene.CreateObject("Main Camera");
  object->tag = "MainCamera";
  object->transform().SetPosition(layout.position);
  // The position must be set first, since the direction to the target is worked out from where the
  // camera stands.
  object->transform().LookAt(layout.lookAt);
  auto& camera = object->AddComponent<Camera>();
  camera.fieldOfView = layout.fieldOfView;
  camera.clearFlags = CameraClearFlags::Skybox;
  GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles({38, -35, 0});
  auto& light = sun->AddComponent<Light>();
  light.color = Color(1, 0.97f, 0.92f, 1);
  light.intensity = 1.1f;
}

// The globe model has a radius of 1 and gets its size from the transform's scale. The collider's 1
// and the occluding ball's 0.98 are in the same local units, so with a globe radius of 3 they
// measure 3 and 2.94 in the world.
GameObject* MakeGlobe(Scene& scene, const std::string& planet, const MenuSceneLayout& layout) {
  GameObject* globe = art::BuildModel(scene, nullptr, "Planet" + planet, art::GlobeModel(planet), kMapLayer);
  globe->transform().SetPosition(layout.globeCentre);
  globe->transform().SetLocalScale(Vector3(layout.globeRadius));
  // The globe hides the landmarks of its far side from a press.
  globe->AddComponent<SphereCollider>().radius = 1;
  // Nor are they drawn: the ball just inside the globe's facets hides them.
  globe->AddComponent<OccludingSphere>(0.98f);
  return globe;
}

// A landmark's model standing at its place on the globe, hidden until the map shows it as built.
GameObject* MakeLandmark(Scene& scene, GameObject& globe, const WorldLandmark& landmark, const MenuSceneLayout& layout) {
  const art::ModelParts* parts = art::FindLandmarkModel(landmark.model);
  // An unknown model gives a warning and an object without parts, so the landmark keeps its entry
  // in BuildLevels and the menu still opens.
  if (!parts) Debug::LogWarning("No landmark model " + landmark.model);
  const art::ModelParts none;
  GameObject* model = art::BuildModel(scene, &globe.transform(), landmark.model, parts ? *parts : none, kMapLayer);
  // Each model leans a little less than the surface under it, so that the camera, which looks at the globe from
  // above its equator, sees it more from the side; it is set a little into the ground to hide the gap that leaves.
  const float upright = 90.0f - (90.0f - landmark.globe.latitude) * kLean;
  model->transform().SetLocalPosition(art::GlobePoint(landmark.globe.latitude, landmark.globe.longitude, kSunk));
  model->transform().SetLocalRotation(art::GlobeStanding(upright, landmark.globe.longitude));
  // The parent globe is already scaled by its radius, so dividing by that radius cancels it out.
  // With the defaults the local scale is 0.62 / 3, about 0.207, and the scale in the world is 0.62
  // again.
  model->transform().SetLocalScale(Vector3(layout.landmarkScale / layout.globeRadius));
  // The bounds are in the model's own space, as the collider's centre and size are, so the box
  // follows the model's position, lean and scale without further work.
  const Bounds bounds = art::ModelBounds(parts ? *parts : none);
  auto& collider = model->AddComponent<BoxCollider>();
  collider.center = bounds.center;
  collider.size = bounds.size;
  // The mask takes in the globe as well as the landmarks, since both are on the map layer. That is
  // what lets the globe's collider stop a press meant for its far side.
  model->AddComponent<ClickBuildController>().mask = LayerMask::FromLayers({kMapLayer});
  model->SetActive(false);
  return model;
}

// Makes one Level for each country of the world data, in the same order, with its landmarks as
// children of its globe. Countries that name the same planet share one globe: planets A, A and B
// give three levels but two globes.
std::vector<Level> MakeLevels(Scene& scene, const WorldData& world, const MenuSceneLayout& layout) {
  std::map<std::string, GameObject*> globes;
  std::vector<Level> levels;
  for (const WorldLevel& data : world.levels) {
    // The lookup inserts a null pointer for a new planet, and the reference lets the next line
    // store the new globe in the map itself, where later countries find it.
    GameObject*& globe = globes[data.Planet];
    if (!globe) globe = MakeGlobe(scene, data.Planet, layout);
    Level level;
    level.keyLevelName = data.keyLevelName;
    level.ID = data.ID;
    level.sceneName = data.sceneName;
    level.Planet = globe;
    level.angleLevel = data.angleLevel;
    for (const WorldLandmark& landmark : data.BuildLevels)
      level.BuildLevels.push_back({landmark.KeyNameBuild, landmark.KeyDescriptionBuild, landmark.StartRotationLevel,
                                   landmark.StartFloorForLevel, MakeLandmark(scene, *globe, landmark, layout),
                                   landmark.IDBuild});
    levels.push_back(std::move(level));
  }
  return levels;
}

// Plain pointers for use while the menu is being built; the components belong to their game
// object. Whatever is kept for later, such as a button action, must hold a Ref instead.
struct MenuControllers {
  Menu* menu = nullptr;
  LevelController* map = nullptr;
  BuildInfo* info = nullptr;
  MapBlockers* blockers = nullptr;
};

MenuControllers MakeMenuControllers(Scene& scene) {
  GameObject* o = scene.CreateObject("MenuControllers");
  o->AddComponent<EventManager>();
  o->AddComponent<SettingsManager>();
  o->AddComponent<SoundController>();
  o->AddComponent<SwipeController>();
  MenuControllers c;
  c.blockers = &o->AddComponent<MapBlockers>();
  c.info = &o->AddComponent<BuildInfo>();
  c.map = &o->AddComponent<LevelController>();
  c.menu = &o->AddComponent<Menu>();
  return c;
}

// A button's action: the operation of the controller if it still exists.
template <class T>
std::function<void()> Call(T* controller, void (T::*operation)()) {
  return [target = Ref<T>(controller), operation] {
    if (target) (target.get()->*operation)();
  };
}

// The names are the link between the layout file and the code: a widget asks for its action by one
// of these strings, so renaming one here means changing the layout too.
WidgetActions MenuActions(const MenuControllers& c) {
  return {
      {"Play", Call(c.menu, &Menu::Play)},
      {"PlayRateGame", Call(c.menu, &Menu::PlayRateGame)},
      {"PlayRateGame7x7", Call(c.menu, &Menu::PlayRateGame7x7)},
      {"ShowRateGames", Call(c.menu, &Menu::ShowRateGames)},
      {"OpenPanelExit", Call(c.menu, &Menu::OpenPanelExit)},
      {"ClosePanelExit", Call(c.menu, &Menu::ClosePanelExit)},
      {"Exit", Call(c.menu, &Menu::Exit)},
      {"Tap", Call(c.menu, &Menu::Tap)},
      {"OpenLeadeBoard", Call(c.menu, &Menu::OpenLeadeBoard)},
      {"CloseLeaderBoard", Call(c.menu, &Menu::CloseLeaderBoard)},
      {"NextLevel", Call(c.map, &LevelController::NextLevel)},
      {"PreviousLevel", Call(c.map, &LevelController::PreviousLevel)},
      {"ClosePanel", Call(c.info, &BuildInfo::ClosePanel)},
      {"OpenShop", OpenShopAction()},
      {"OpenSetting", [] {
         // The controller is searched for at the press, because AddSettingsPiece creates it after
         // the buttons have received their actions.
         if (SettingsController* settings = FindObjectOfType<SettingsController>()) settings->OpenSetting();
       }},
  };
}

Ref<GameObject> Wired(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required(name, "The main menu");
}

template <class T>
Ref<T> WiredPart(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required<T>(name, "The main menu");
}

// Hands the controllers their widgets and must run before the panel pieces, which read the level
// controller from the menu and replace its leaderboard panel.
void WireMenu(const MenuControllers& c, const LayoutWidgets& widgets) {
  c.map->LevelName = WiredPart<Text>(widgets, "LevelName");
  c.map->LevelCount = WiredPart<Text>(widgets, "LevelCount");
  c.map->Lock = Wired(widgets, "Lock");
  c.menu->MainPanel = Wired(widgets, "MainPanel");
  c.menu->PanelExit = Wired(widgets, "PanelExit");
  c.menu->LeaderBoardPanel = Wired(widgets, "LeaderBoardPanel");
  c.menu->btnRateGame = Wired(widgets, "RateGameBtn");
  c.menu->btnRateGameAll = Wired(widgets, "RateGameAll");
  c.menu->levelController = c.map;
  c.info->PanelBuildInfo = Wired(widgets, "PanelBuildInfo");
  // BuildInfo and Menu work on the same main panel, so a change made by one is seen by the other.
  c.info->MainPanel = c.menu->MainPanel;
  c.info->NameBuild = WiredPart<Text>(widgets, "NameBuild");
  c.info->DescriptionBuild = WiredPart<Text>(widgets, "DescriptionBuild");
  c.info->LoadSceneButton = WiredPart<Button>(widgets, "LoadSceneBtn");
  const Ref<Menu> menu = c.menu;
  c.blockers->Add([menu] { return menu && menu->isExitPanelOpen(); });
}

}  // namespace

void BuildMainMenu(Scene& scene) {
  const MainMenuLayout layout = LoadMainMenuLayout();
  MenuLook(layout.scene);
  MenuCamera(scene, layout.scene.camera);
  const MenuControllers c = MakeMenuControllers(scene);
  c.map->Levels = MakeLevels(scene, LoadWorldData(), layout.scene);

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas->transform(), layout.ui, MenuActions(c));
  WireMenu(c, widgets);

  // The pieces hold references to locals of this function, the widgets among them, so they may be
  // used only until it returns. Callbacks that live on must capture something else.
  MainMenuPieces pieces{scene, canvas->transform(), widgets, *c.menu, *c.blockers};
  AddDailyRewardPiece(pieces);
  AddShopPiece(pieces);
  AddSettingsPiece(pieces);
  AddLeaderboardPiece(pieces);
  AddRatingPromptPiece(pieces);
}

}  // namespace sky
