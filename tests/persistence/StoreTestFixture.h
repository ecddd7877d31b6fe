#pragma once
#include <gtest/gtest.h>

#include "persistence/Data_LoaderController.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/files/TempFolder.h"

namespace sky::testutil {

// Points the data folder and the preference store at a fresh folder and starts with empty maps, as a first run does.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::sink().Clear();
    Files::SetPersistentDataPath(temp.path());
    PreferenceStore::ResetDefault();
    Data_LoaderController::ResetForTests();
  }
  void TearDown() override {
    Data_LoaderController::ResetForTests();
    PreferenceStore::ResetDefault();
    Files::SetPersistentDataPath("");
  }

  // What the next process sees: the preference file made durable, then everything loaded afresh.
  void Restart() {
    ASSERT_TRUE(PreferenceStore::Default().Flush());
    PreferenceStore::ResetDefault();
    Data_LoaderController::ResetForTests();
    Data_LoaderController::Init();
  }

  TempFolder temp;
};

}  // namespace sky::testutil
