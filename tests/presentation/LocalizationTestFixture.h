#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "presentation/LocalizationManager.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky::testutil {

// A first run with a fresh store, an engine and a streaming-assets folder of its own. Each language of `languages`
// has the file "lang/<NameLang>.json" holding {"Hello": "<NameLang>"} unless a test writes another.
class LocalizationTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    LocalizationManager::instance = nullptr;
    savedAssets_ = Files::streamingAssetsPath();
    Files::SetStreamingAssetsPath(assets.path());
    std::filesystem::create_directories(assets / "lang");
    for (const auto& language : languages) WriteLanguageFile(language.NameLang, HelloFile(language.NameLang));
  }
  void TearDown() override {
    Files::SetStreamingAssetsPath(savedAssets_);
    Device::SetSystemLanguage("English");
    StoreTest::TearDown();
  }

  static std::string HelloFile(const std::string& text) {
    return R"({"items": {"hello": {"key": "Hello", "value": ")" + text + R"("}}})";
  }
  void WriteLanguageFile(const std::string& nameLang, const std::string& text) {
    std::ofstream(assets / ("lang/" + nameLang + ".json"), std::ios::binary) << text;
  }

  // Creates a manager as the game does: its language list is set before it wakes.
  LocalizationManager* CreateManager() {
    engine().BeginCreation();
    auto& manager = engine().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    manager.Language = languages;
    engine().EndCreation();
    return &manager;
  }

  static Languages Entry(const std::string& nameLang, const std::string& font = "Latin") {
    return {nameLang, nameLang + " (shown)", "lang/" + nameLang + ".json", font};
  }

  std::vector<Languages> languages = {Entry("English"), Entry("Russian"), Entry("Deutsch"), Entry("French"),
                                      Entry("Espanian"), Entry("Arab", "Arabic"), Entry("\u0421hinese Traditional", "CJK")};
  TempFolder assets;

 private:
  std::string savedAssets_;
};

}  // namespace sky::testutil
