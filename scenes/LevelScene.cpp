/*
 * Assembles a level scene from the shared board layout, the level's own layout and the content of
 * the country whose scene is named. BuildLevelScene makes the board first, then the level's
 * widgets, the sphere under the board, the controllers and the new-figure groups. Buttons are made
 * before the controllers they drive, so their actions go through a shared LevelSceneRefs that is
 * filled near the end. When no country matches the name, the scene is still built, without
 * landmarks or country name.
 */
#include "scenes/LevelScene.h"

#include <memory>

#include "art/scenery/SphereMap.h"
#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/FigureSpawner.h"
#include "board/HeightRuler.h"
#include "board/NewFigureGroups.h"
#include "board/ScoreController.h"
#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "scenes/BoardConnections.h"
#include "scenes/LevelSceneContent.h"
#include "scenes/LevelSceneLayout.h"
#include "scenes/RatingGameScene.h"
#include "scenes/LandmarkShowcase.h"
#include "world/LevelCompleteFx.h"
#include "world/LevelManager.h"
#include "world/PanelInfo.h"
#include "world/PauseController.h"
#include "world/RotateController.h"

namespace sky {
namespace {

// The level's controllers, made after the board so that they start after it (a restored board stands by then); the
// buttons made before them reach them through this.
struct LevelSceneRefs {
  // Both stay null until BuildLevelScene fills them, and become null again when the components are
  // destroyed, so each action tests them first.
  Ref<RotateController> rotate;
  Ref<PanelInfo> panels;
};

// Without a sound controller the tap is silent and the action goes on.
void LevelTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

// Each action captures the shared pointer by value, which keeps the references alive after the
// build has returned. The same map serves the board's widgets and the level's.
WidgetActions LevelSceneActions(const std::shared_ptr<LevelSceneRefs>& refs) {
  return {
      {"JumpBuild",
       [refs] {
         LevelTap();
         // A press during a jump still makes its sound but goes no further, so it neither clears
         // the timer nor starts a second jump.
         if (refs->rotate && refs->rotate->isJumping()) return;
         if (refs->panels) refs->panels->ClearTimer();
         if (refs->rotate) refs->rotate->JumpBuild();
       }},
      {"LoadMenu",
       [refs] {
         LevelTap();
         if (refs->panels) refs->panels->LoadMenu();
       }},
      {"OpenPanelLevelComplete",
       [refs] {
         LevelTap();
         if (refs->panels) refs->panels->OpenPanelLevelComplete();
       }},
      {"CloseNextCountry",
       [refs] {
         LevelTap();
         // The panel itself may be null too, when the layout has no such widget.
         if (refs->panels && refs->panels->PanelNextCountry) refs->panels->PanelNextCountry->SetActive(false);
       }},
      // Submit plays the tap itself.
      {"SubmitNewFigure", [] { NewFigureGroups::SubmitShown(); }},
      // The leaderboard buttons of the panels are bound to their leaderboard when the panel opens.
      {"OpenLeaderBoard", [] {}},
  };
}

// A missing widget, or one without the component T, gives a null Ref and one warning, so the build
// carries on.
template <class T>
Ref<T> LevelWidget(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required<T>(name, "The level screen");
}

Ref<GameObject> LevelWidgetObject(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required(name, "The level screen");
}

// The names come from two tables: the ruler and the pause button belong to the board's layout,
// everything else to the level's. Looking in the wrong table gives null and a warning, even though
// the widget exists.
void WireLevelPanels(PanelInfo& panels, const LayoutWidgets& board, const LayoutWidgets& level) {
  panels.PanelOpen = LevelWidgetObject(level, "PanelInfoBuild");
  panels.Ruller = LevelWidgetObject(board, "Ruller");
  panels.Options = LevelWidgetObject(board, "PauseBtn");
  panels.Name = LevelWidget<Text>(level, "NameBuild");
  panels.Description = LevelWidget<Text>(level, "DescriptionBuild");
  panels.TimeGame = LevelWidget<Text>(level, "TimeGameText");
  panels.BestTimeGame = LevelWidget<Text>(level, "BestTimeGameText");
  panels.OpenLeaderBoard = LevelWidget<Button>(level, "OpenLeaderBoardBtn");
  panels.PlashkaRecordTime = LevelWidgetObject(level, "PlashkaRecordTime");
  panels.YouRank = LevelWidget<Text>(level, "YouRankText");
  panels.PanelEndLevel = LevelWidgetObject(level, "PanelEndLevel");
  panels.LevelComlete = LevelWidget<Text>(level, "LevelComleteText");
  panels.RankLevelComplete = LevelWidget<Text>(level, "RankLevelCompleteText");
  panels.RankLevelCompleteBtn = LevelWidget<Button>(level, "RankLevelCompleteBtn");
  panels.PanelNextCountry = LevelWidgetObject(level, "PanelNextCountry");
  // The showcase is optional: without its view, ShowModel is left as it was. The function holds a
  // Ref, so a call after the view is destroyed does nothing.
  if (GameObject* view = LevelWidgetObject(level, "BuildModelView").get()) {
    const Ref<LandmarkShowcase> showcase = &view->AddComponent<LandmarkShowcase>();
    panels.ShowModel = [showcase](const std::string& model) {
      if (LandmarkShowcase* shown = showcase.get()) shown->Show(model);
    };
  }
}

// The panel is looked up without a warning here, because WireLevelPanels has already warned if it
// is missing. Only the panel is required; a missing title is passed on as null.
void AddLevelTitleEffect(const LayoutWidgets& level, const char* panel, const char* title, bool isNextCountry) {
  GameObject* panelObject = level.Object(panel);
  if (!panelObject) return;
  auto& fx = panelObject->AddComponent<LevelCompleteFx>();
  fx.LevelCompleteText = level.Object(title);
  fx.isNextCountry = isNextCountry;
}

// The puff of dust where the tower lands after a jump.
ParticleSystem& MakeLevelLandingDust(Scene& scene, Vector3 at) {
  GameObject* object = scene.CreateObject("ParticleDown");
  object->transform().SetPosition(at);
  auto& dust = object->AddComponent<ParticleSystem>();
  // The dust waits to be played and does not loop. It emits for 0.3 seconds and a particle lives
  // up to 1.2, so a puff is over about 1.5 seconds after it starts.
  dust.playOnAwake = false;
  dust.loop = false;
  dust.duration = 0.3f;
  dust.startLifetime = {0.6f, 1.2f};
  dust.startSpeed = {3, 7};
  dust.startSize = {0.3f, 0.7f};
  dust.startColor = Color(0.86f, 0.8f, 0.7f, 0.9f);
  return dust;
}

// The country's name in the player's language, or as the world data spells it where the language has none.
std::string LevelCountryName(const LevelSceneContent& content) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  // The key is tested first, so GetLocalizedValue is asked only for a key the language has.
  if (!manager || !manager->localizedText.count(content.countryNameKey)) return content.countryName;
  return manager->GetLocalizedValue(content.countryNameKey);
}

// One component per figure group of the level's pool, all announcing themselves in the one panel; the building
// sequence adds each group to the spawner's pool from its building on.
void AddNewFigureGroups(Scene& scene, const BoardLayout& board, const BoardScene& made, const LayoutWidgets& level) {
  FigureSpawner* spawner = made.controllers ? made.controllers->GetComponent<FigureSpawner>() : nullptr;
  if (!spawner) return;
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  const FigurePool* pool = catalogue.FindPool(board.pool);
  // A pool without groups ends here, before the panel is looked up, so such a level does not warn
  // about a missing PanelNewFigure and gets no empty holder.
  if (!pool || pool->newFigureGroups.empty()) return;
  const Ref<GameObject> panel = LevelWidgetObject(level, "PanelNewFigure");
  GameObject* holder = scene.CreateObject("NewFigureGroups");
  for (const FigureGroup& group : pool->newFigureGroups) {
    auto& added = holder->AddComponent<NewFigureGroups>();
    // Every group gets its own component but shares the one panel and the one holder object. The
    // entries are made with the spawner's figureLook, so the figures a group adds look like the
    // spawner's own.
    ConnectSounds(added);
    added.PanelNewFigure = panel;
    added.idFigure = group.idFigure;
    added.LevelActivate = group.LevelActivate;
    added.isStart = group.isStart;
    added.prefabFigure = MakePoolEntries(catalogue, group.prefabFigure, spawner->figureLook);
  }
}

}  // namespace

// The order of the steps matters: the actions need refs, the level's widgets need the board's
// canvas, and the controllers need both widget tables and the sphere. A new controller that
// buttons must reach has to be added to LevelSceneRefs and filled in at the end.
void BuildLevelScene(Scene& scene, const std::string& name) {
  const RatingGameLayout base = LoadRatingGameLayout();
  const LevelSceneLayout levelLayout = LoadLevelSceneLayout();
  const std::optional<LevelSceneContent> content = LoadLevelSceneContent(name);
  if (!content) Debug::LogWarning("No country has the level scene " + name);
  // Whichever way the scene was reached, the level being played is this scene's country.
  if (LevelManager* holder = LevelManager::Instance.get(); holder && content) holder->CurrentLevelID = content->levelId;

  // A scene name without a board entry falls back to a default BoardLayout, with no warning at
  // this point.
  auto found = levelLayout.screen.boards.find(name);
  const BoardLayout board = found != levelLayout.screen.boards.end() ? found->second : BoardLayout{};
  auto refs = std::make_shared<LevelSceneRefs>();
  const WidgetActions actions = LevelSceneActions(refs);
  BoardScene made = BuildBoardScene(scene, base, board, /*isRatingGame=*/false, actions);
  // Without a canvas the table is empty; the wiring below then finds nothing and warns for each
  // widget it requires.
  const LayoutWidgets level = made.canvas ? BuildLayoutWidgets(scene, made.canvas->transform(), levelLayout.screen.ui,
                                                               actions)
                                          : LayoutWidgets{};
  // The rating game's best height has no place in a level.
  if (GameObject* best = made.widgets.Object("BestHeightText")) best->SetActive(false);
  if (content)
    if (ScoreController* score = made.controllers->GetComponent<ScoreController>())
      score->idLeaderBoard = content->idLeaderBoard;

  auto sphereLook = levelLayout.spheres.find(name);
  const art::SphereMapLook look = sphereLook != levelLayout.spheres.end() ? sphereLook->second : art::SphereMapLook{};
  // Heights are worked out downwards from the board's surface. With surfaceY 0 and a sphereGap of
  // 0.05, the plinth's bottom is at -1.45 and the top of the sphere at -1.5; a radius of 10 then
  // puts the position passed to BuildSphereMap at -11.5. The board's centre is two-dimensional, so
  // its y becomes the world's z.
  const float plinthBottom = base.world.surfaceY - 1.45f;
  const Vector3 top(base.world.boardCentre.x, plinthBottom - levelLayout.sphereGap, base.world.boardCentre.y);
  GameObject* sphere = art::BuildSphereMap(scene, top - Vector3(0, look.radius, 0), look);

  // The pause controller gets the same ruler and pause button that WireLevelPanels gives the info
  // panels, so both act on the same two objects.
  made.pause->Ruller = made.widgets.Object("Ruller");
  made.pause->Option = made.widgets.Object("PauseBtn");

  GameObject* controllers = scene.CreateObject("LevelControllers");
  PanelInfo& panels = controllers->AddComponent<PanelInfo>();
  WireLevelPanels(panels, made.widgets, level);
  AddLevelTitleEffect(level, "PanelEndLevel", "LevelCompleteTitle", false);
  AddLevelTitleEffect(level, "PanelNextCountry", "NextCountryTitle", true);

  RotateController& rotate = controllers->AddComponent<RotateController>();
  rotate.SpheraMap = sphere;
  rotate.Pause = made.pause;
  // The dust sits at the sphere's highest point, under the centre of the board.
  rotate.ParticleDown = &MakeLevelLandingDust(scene, top);
  rotate.CurrentLevelName = LevelWidget<Text>(level, "CurrentLevelName");
  rotate.CurrentCountLevel = LevelWidget<Text>(level, "CurrentCountLevel");
  // Without content the rotation keeps its own defaults. The country name is resolved once, here,
  // so it is the text in the language current at build time and not a key to look up later.
  if (content) {
    rotate.RotationObjects = content->landmarks;
    rotate.indexBuildForUnlockNextCountry = content->indexBuildForUnlockNextCountry;
    rotate.KeyCountryName = LevelCountryName(*content);
  }
  // From here on the buttons made earlier reach their controllers; until then a press could only
  // play the tap.
  refs->rotate = &rotate;
  refs->panels = &panels;
  AddNewFigureGroups(scene, board, made, level);
}

}  // namespace sky
