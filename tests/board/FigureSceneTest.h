#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "persistence/GameStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"
#include "tests/board/FigureScene.h"
#include "tests/platform/files/TempFolder.h"
#include "world/GameController.h"

namespace sky::testutil {

// A figure scene in a fresh engine, with sounds recorded and frames at 60 per second. Outside the tutorial unless
// the test builds with `tutorial`.
class FigureSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1 / 60.0;

  void SetUp() override {
    Debug::sink().Clear();
    Debug::SetEchoToStderr(false);
    Files::SetPersistentDataPath(temp.path());
    engine.emplace();
    auto device = std::make_unique<HeadlessAudio>();
    recorder = device.get();
    AudioDevice::Set(std::move(device));
    InputController::SelectedFigured = nullptr;
    GameController::IsDisableTap = false;
  }
  void TearDown() override {
    InputController::SelectedFigured = nullptr;
    GameController::IsDisableTap = false;
    engine.reset();
    AudioDevice::Set(nullptr);
    Files::SetPersistentDataPath("");
  }

  // Builds the scene and runs its first frame (every scene-start step, the first deal).
  void Build(FigureSceneSetup setup = {}, bool tutorial = false) {
    GameStore::SetBool("isTutorial", !tutorial);
    engine->BeginCreation();
    scene = FigureScene::Build(setup);
    if (beforeStart) beforeStart();
    engine->EndCreation();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  void Pointer(PointerEvent::Type type, Vector3 screen) {
    Input::QueuePointer(type, Vector2(screen));
    Frames(1);
  }
  Vector3 ScreenOf(Vector3 world) const { return scene.camera->WorldToScreenPoint(world); }
  // Where the slot's figure shows its first cube on the screen.
  Vector3 SlotPoint(int slot) const {
    return ScreenOf(scene.OfferedIn(slot)->Cubes.front()->transform().position());
  }
  int Heard(const std::string& effect) const {
    int count = 0;
    for (const EffectRecord& e : recorder->effects()) count += e.name == effect ? 1 : 0;
    return count;
  }

  TempFolder temp;
  std::optional<Engine> engine;
  HeadlessAudio* recorder = nullptr;
  FigureScene scene;
  std::function<void()> beforeStart;  // runs after the scene is built, before its objects wake
};

}  // namespace sky::testutil
