#include "persistence/AutoSave.h"

#include <utility>

#include "persistence/BoardSaveFile.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sky {
namespace {

// The two rating games, read at app start in this order (so the record held afterwards is the 7 by 7 game's).
constexpr const char* kRatingScenes[] = {"RatingGame", "RatingGame7x7"};
// The country scenes whose saves of earlier versions are dropped once.
constexpr const char* kClearedScenes[] = {"GreatBritain", "Russia"};

}  // namespace

void AutoSave::Awake() { Instance = this; }

void AutoSave::Start() {
  for (const char* scene : kRatingScenes) Load(scene);
  if (!GameStore::HasKey(Keys::ClearSave)) ClearSave();
}

void AutoSave::OnEnable() {
  Engine& engine = Engine::Current();
  sceneLoaded_ = engine.sceneLoaded.Subscribe([this](const std::string& name) {
    if (name == kMainScene)
      Debug::Log(std::string("floorObject") + (floorObject ? floorObject->gameObject().name : "null"));
  });
  // Decided as the load begins, before the new scene's board starts and reads it: the first scene of the app (a
  // rating game opened straight from the command line) resumes its save as one reached through another scene does.
  sceneUnloading_ = engine.sceneUnloading.Subscribe(
      [this] { isLoadSave = Engine::Current().loadingSceneName() != kMainScene; });
}

void AutoSave::OnDisable() {
  sceneLoaded_.Reset();
  sceneUnloading_.Reset();
}


void AutoSave::Save(const std::string& nameScene, int currentFloor, Quaternion rotation, FirstFloorCubes FF,
                    SecondFloorCubes SF, int cS, int iB, std::int64_t timegame, bool isgameOver) {
  filePath = BoardSavePath(nameScene);
  JsonSave record;
  record.floor = currentFloor;
  record.FirstFloor = std::move(FF);
  record.SecondFloor = std::move(SF);
  record.RotationPlanet = rotation;
  record.currentStep = cS;
  record.indexBuild = iB;
  record.timeGame = static_cast<float>(timegame);
  record.isGameOver = isgameOver;
  WriteBoardSave(filePath, record);
  // What was written is what the scene holds now: a later start or guard must not see the game it replaced.
  jsonSave = std::move(record);
  jsonSaveScene_ = nameScene;
}

void AutoSave::Load(const std::string& nameScene) {
  filePath = BoardSavePath(nameScene);
  BoardSaveRead read = ReadBoardSave(filePath);
  if (read.status == BoardSaveStatus::kMissing) WriteBoardSave(filePath, FreshGameSave());
  // A damaged or unreadable file has been logged by the reader; the scene starts a fresh board.
  jsonSave = read.record ? std::move(*read.record) : FreshGameSave();
  jsonSaveScene_ = nameScene;
}

void AutoSave::ClearSave() {
  for (const char* scene : kClearedScenes) WriteBoardSave(BoardSavePath(scene), NoGameSave());
  GameStore::SetBool(Keys::ClearSave, true);
}

const JsonSave& AutoSave::RecordFor(const std::string& nameScene) {
  if (jsonSaveScene_ != nameScene) Load(nameScene);
  return jsonSave;
}

bool AutoSave::MayWriteOver(const std::string& nameScene, int floors) {
  const JsonSave& held = RecordFor(nameScene);
  return !HoldsGameToResume(held) || floors >= held.floor;
}

void AutoSave::BeginResume(const std::string& nameScene) const { MarkResumeStarted(BoardSavePath(nameScene)); }
void AutoSave::EndResume(const std::string& nameScene) const { MarkResumeFinished(BoardSavePath(nameScene)); }

}  // namespace sky
