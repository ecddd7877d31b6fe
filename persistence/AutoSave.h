#pragma once
#include <cstdint>
#include <string>

#include "persistence/JsonSave.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

// Writes and reads the board save file of each game scene ("<scene>.json" in the data folder) and holds the record
// read or written last, which the scene components look at while they start. One for the whole app; its object
// survives scene loads. It writes what it is handed: the board tells when its game is to be saved (the app paused or
// quitting, the scene giving way to the main menu) and the scene hands that record here.
class AutoSave : public Component {
 public:
  static inline Ref<AutoSave> Instance;
  static constexpr const char* kMainScene = "Main";

  Ref<Component> floorObject;  // the running scene's board, set by the board at its start
  bool isLoadSave = false;                // the scene being started resumes its save
  JsonSave jsonSave;                      // the record read or written last

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Writes one record to the scene's file, atomically, and holds it as jsonSave.
  void Save(const std::string& nameScene, int currentFloor, Quaternion rotation, FirstFloorCubes FF, SecondFloorCubes SF,
            int cS, int iB, std::int64_t timegame, bool isgameOver);
  // Reads the scene's file into jsonSave; a missing file is first created as a fresh game, a damaged one gives a fresh
  // game (the reader has kept the damaged text aside and logged it).
  void Load(const std::string& nameScene);
  // The one-time clearing of the two country saves of earlier versions.
  void ClearSave();
  void Init() {}

  // The scene whose file jsonSave holds (empty before any read or write).
  const std::string& jsonSaveScene() const { return jsonSaveScene_; }
  // The held record of nameScene, read first when jsonSave belongs to another scene.
  const JsonSave& RecordFor(const std::string& nameScene);
  // False when the scene's saved game has more floors than a board of `floors` that would write over it.
  bool MayWriteOver(const std::string& nameScene, int floors);
  // Around rebuilding a scene from its save: a rebuild that never ends (a crash) keeps the save from being resumed again.
  void BeginResume(const std::string& nameScene) const;
  void EndResume(const std::string& nameScene) const;

 private:
  std::string filePath;
  std::string jsonSaveScene_;
  Subscription sceneLoaded_;
  Subscription sceneUnloading_;
};

}  // namespace sky
