#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

#include "persistence/GameStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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
    GameStore::Init();
  }

  Engine& engine() { return *engine_; }

  // A component on an object of its own, given its scene values by `setup` before it wakes.
  template <class T, class Setup>
  T& Make(Setup setup) {
    T* made = nullptr;
    Instantiate([&] {
      GameObject* holder = NewObject(typeid(T).name());
      made = &holder->AddComponent<T>();
      setup(*made);
      return holder;
    });
    return *made;
  }
  template <class T>
  T& Make() {
    return Make<T>([](T&) {});
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine().Frame(1.0 / 60);
  }

  TempFolder temp;
  std::optional<Engine> engine_;
};

}  // namespace sky::testutil
