#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/Data_LoaderController.h"
#include "platform/core/Device.h"
#include "platform/files/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using ScenarioRunnerTest = testutil::InProcessGameTest;

TEST_F(ScenarioRunnerTest, StartShowsTheStartSceneAndFramesAdvanceTheFixedClock) {
  ASSERT_EQ(Run("start\nframes 30\ndump\nwait 0.5\ndump\n"), 0) << err_.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "Start");
  EXPECT_EQ(dumps[0]["frame"], 30);
  EXPECT_NEAR(dumps[0]["time"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(dumps[1]["frame"], 60);
  EXPECT_EQ(dumps[0]["store"]["saveData"], R"({"s":"Languages&English","i":"","f":""})") << "the first run's choice";
  EXPECT_TRUE(dumps[0]["ui"].contains("Title"));
}

TEST_F(ScenarioRunnerTest, FirstRunTakesTheDeviceLanguageAndAStoredChoiceWinsLater) {
  struct Case {
    const char* device;
    const char* script;
    const char* stored;
    const char* loadingText;
  };
  const Case cases[] = {
      {"uk", "start\ndump\n", "Russian", "Загрузка…"},
      {"fr_FR", "set string Languages Deutsch\nstart\ndump\n", "Deutsch", "Wird geladen…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    fs::remove_all(folder_);
    out_.str("");
    options_.language = c.device;
    ASSERT_EQ(Run(c.script), 0) << err_.str();
    const auto dump = Dumps().at(0);
    EXPECT_EQ(dump["store"]["strings"]["Languages"], c.stored);
    EXPECT_EQ(dump["ui"]["LoadingText"]["text"], c.loadingText);
  }
}

TEST_F(ScenarioRunnerTest, SetWritesTheKeyValueStoreInItsStoredForm) {
  ASSERT_EQ(Run("set int Coin 150\nset bool isTutorial true\nstart\nset string Languages Russian\ndump\n"), 0)
      << err_.str();
  auto store = Dumps().at(0)["store"];
  EXPECT_EQ(store["ints"]["Coin"], 150);
  EXPECT_EQ(store["ints"]["isTutorial"], 1);
  EXPECT_EQ(store["strings"]["Languages"], "Russian");
  EXPECT_EQ(store["saveData"], R"({"s":"Languages&Russian","i":"Coin&150|isTutorial&1","f":""})");
}

TEST_F(ScenarioRunnerTest, QuitMakesTheStoreDurableAndTheNextRunReadsIt) {
  ASSERT_EQ(Run("start\nset int Coin 7\napp quit\n"), 0) << err_.str();
  out_.str("");
  ASSERT_EQ(Run("start\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().at(0)["store"]["ints"]["Coin"], 7);
}

TEST_F(ScenarioRunnerTest, CommandsThatCannotBeDoneStopWithCode2AndNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"start\nfly away\n", "line 2: unknown command: fly"},
      {"frames 3\n", "line 1: running frames before start"},
      {"start\n# comment\n\nload Nowhere\n", "line 4: unknown scene: Nowhere"},
      {"start\ntap NoSuchButton\n", "line 2: no shown widget named NoSuchButton"},
      {"start\nset float x 1\n", "line 2: usage: set int|bool|string KEY VALUE"},
      {"start\nset bool x maybe\n", "line 2: a bool is true, false, 1 or 0: maybe"},
      {"start\nframes many\n", "line 2: not a whole number for frames: many"},
      {"start\nstart\n", "line 2: the app has already started"},
      {"start\nkey home\n", "line 2: usage: key back"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    err_.str("");
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
  }
}

// Counts what reaches the game through the input path: clicks of the "Play" button, back keys, presses.
struct InputCounts {
  int clicks = 0, backKeys = 0, presses = 0, releases = 0;
  Vector3 lastPress{0};
};

class InputWatcher : public Component {
 public:
  explicit InputWatcher(InputCounts& counts) : counts_(counts) {}
  void Update() override {
    counts_.backKeys += Input::BackKeyDown();
    if (Input::GetPointerDown()) {
      ++counts_.presses;
      counts_.lastPress = Input::pointerPosition();
    }
    counts_.releases += Input::GetPointerUp();
  }

 private:
  InputCounts& counts_;
};

void RegisterInputScene(InputCounts& counts) {
  SceneManager::Register("InputScene", [&counts](Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (const char* name : {"Play", "Hidden"}) {
      GameObject* button = scene.CreateObject(name, &canvas->transform());
      button->AddComponent<RectTransform>().sizeDelta = {400, 200};
      button->AddComponent<Image>();
      button->AddComponent<Button>().onClick.AddListener([&counts, name] { counts.clicks += name[0] == 'P'; });
    }
    canvas->transform().Find("Hidden")->gameObject().SetActive(false);
    scene.CreateObject("Watcher")->AddComponent<InputWatcher>(counts);
  });
}

TEST_F(ScenarioRunnerTest, TapKeyAndPointerCommandsGoThroughTheRealInputPath) {
  InputCounts counts;
  testScenes_ = [&counts] { RegisterInputScene(counts); };
  ASSERT_EQ(Run("start InputScene\ntap Play\nkey back\npress 10 20\nmove 30 40\nrelease 30 40\ndump\n"), 0)
      << err_.str();
  EXPECT_EQ(counts.clicks, 1);
  EXPECT_EQ(counts.backKeys, 1);
  EXPECT_EQ(counts.presses, 2);  // the tap's and the explicit one
  EXPECT_EQ(counts.releases, 2);
  EXPECT_EQ(counts.lastPress, Vector3(10, 20, 0));
  auto ui = Dumps().at(0)["ui"];
  EXPECT_EQ(ui["Play"]["interactable"], true);
  EXPECT_EQ(ui["Hidden"]["active"], false);

  err_.str("");
  EXPECT_EQ(Run("start InputScene\ntap Hidden\n"), 2);
  EXPECT_NE(err_.str().find("line 2: widget Hidden is hidden"), std::string::npos) << err_.str();
  EXPECT_EQ(counts.clicks, 1);
}

TEST_F(ScenarioRunnerTest, ClockMovesTheDeviceTime) {
  options_.now = "2026-12-22T10:00:00Z";
  GameApp app(options_);
  ScenarioRunner runner(app, out_, err_);
  std::istringstream in("start\nclock +25\n");
  ASSERT_EQ(runner.Run(in), 0);
  auto expected = Device::Clock::from_time_t(1797933600 + 25 * 3600);  // 2026-12-22T10:00Z + 25 h
  EXPECT_NEAR(std::chrono::duration<double>(Device::Now() - expected).count(), 0, 0.1);
}

TEST_F(ScenarioRunnerTest, DumpListsTheGamesFilesWithoutTheirByteOrderMark) {
  ASSERT_TRUE(Files::WriteAllTextAtomic((folder_ / "RatingGame.json").string(), "\xEF\xBB\xBF{\"floor\":0}"));
  ASSERT_EQ(Run("start\ndump\n"), 0) << err_.str();
  auto files = Dumps().at(0)["files"];
  EXPECT_EQ(files["RatingGame.json"], "{\"floor\":0}");
  EXPECT_FALSE(files.contains(PreferenceStore::kFileName));
}

}  // namespace
}  // namespace sky
