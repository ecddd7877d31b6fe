#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "persistence/Data_LoaderController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::testutil {

// Points the data folder at a fresh folder and makes an engine, whose preference store and maps start empty, as a
// first run does.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::sink().Clear();
    Files::SetPersistentDataPath(temp.path());
    engine_.emplace();
  }
  void TearDown() override {
    engine_.reset();
    Files::SetPersistentDataPath("");
  }

  // A fresh engine on the same data folder: nothing of the previous one's stores is kept.
  void FreshEngine() {
    engine_.reset();
    engine_.emplace();
  }
  // What the next process sees: the preference file made durable, then everything loaded afresh.
  void Restart() {
    ASSERT_TRUE(PreferenceStore::Default().Flush());
    FreshEngine();
    Data_LoaderController::Init();
  }

  Engine& engine() { return *engine_; }

  TempFolder temp;
  std::optional<Engine> engine_;
};

}  // namespace sky::testutil
