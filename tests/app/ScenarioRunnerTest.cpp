/*
 * Checks the script runner itself: its commands, limits, error messages and dumps, and the way its
 * input reaches the widgets. A test passes a script to Run, or works with the runner inside a
 * RunWith callback, then compares the return code, the message in err_ and the JSON from Dumps.
 * Runs of one test share folder_, where the game keeps its files, so what one run stores the next
 * one finds. Tests that need known widgets put a scene registration into testScenes_ before they
 * run, and that scene counts clicks in a struct owned by the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/GameStore.h"
#include "platform/core/Device.h"
#include "platform/files/Files.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using ScenarioRunnerTest = testutil::InProcessGameTest;

TEST_F(ScenarioRunnerTest, StartShowsTheStartSceneAndFramesAdvanceTheFixedClock) {
  // The clock advances a sixtieth of a second per frame: 30 frames make 0.5 s, and waiting another
  // 0.5 s leads to frame 60.
  ASSERT_EQ(Run("start\nframes 30\ndump\nwait 0.5\ndump\n"), 0) << err_.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "Start");
  EXPECT_EQ(dumps[0]["frame"], 30);
  EXPECT_NEAR(dumps[0]["time"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(dumps[1]["frame"], 60);
  // The stored form keeps strings, ints and floats in separate members, with the key and value of
  // an entry joined by "&".
  EXPECT_EQ(dumps[0]["store"]["saveData"], R"({"s":"Languages&English","i":"ClearSave_v_1.0.0.26&1","f":""})") << "the first run's choice";
  EXPECT_TRUE(dumps[0]["ui"].contains("Title"));
}

TEST_F(ScenarioRunnerTest, FirstRunTakesTheDeviceLanguageAndAStoredChoiceWinsLater) {
  struct Case {
    const char* device;
    const char* script;
    const char* stored;
    const char* loadingText;
  };
  // The first case has nothing stored, so the device's language decides. The second stores a
  // choice before the start, and that choice must win over the device's French.
  const Case cases[] = {
      {"uk", "start\ndump\n", "Russian", "Загрузка…"},
      {"fr_FR", "set string Languages Deutsch\nstart\ndump\n", "Deutsch", "Wird geladen…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // Removes what the previous case stored; otherwise its language would count as a choice
    // already made.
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
  // A bool is kept among the ints, as 1 for true.
  EXPECT_EQ(store["ints"]["isTutorial"], 1);
  EXPECT_EQ(store["strings"]["Languages"], "Russian");
  // Entries of one type are joined by "|". Here the two set before the start come first, followed
  // by the one the start adds.
  EXPECT_EQ(store["saveData"], R"({"s":"Languages&Russian","i":"Coin&150|isTutorial&1|ClearSave_v_1.0.0.26&1","f":""})");
}

TEST_F(ScenarioRunnerTest, QuitMakesTheStoreDurableAndTheNextRunReadsIt) {
  // The value is set after the start and never dumped here, so the second run can only know it
  // from what the quit left in the folder.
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
      {"start\nload\n", "line 2: usage: load SCENE"},
      {"start\nwait 1e300\n", "line 2: wait cannot be longer than 3600 seconds"},
      {"start\nwait 3600.1\n", "line 2: wait cannot be longer than 3600 seconds"},
      {"start\nwait inf\n", "line 2: not a number for wait: inf"},
      {"start\nwait nan\n", "line 2: not a number for wait: nan"},
      {"start\nframes 216001\n", "line 2: frames cannot be more than 216000"},
      {"start\nframes 99999999999\n", "line 2: not a whole number for frames: 99999999999"},
      {"clock +1e300\n", "line 1: clock cannot move by more than 876000 hours"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    // A message left over from an earlier case could satisfy the search below.
    err_.str("");
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
  }
}

TEST_F(ScenarioRunnerTest, ScriptsThatCannotBeReadStopWithCode2) {
  const fs::path longLine = folder_ / "long-line.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read. Its second line is one byte over the limit.
  std::ofstream(longLine) << "start\n" << std::string(ScenarioRunner::kMaxLineBytes + 1, 'x') << "\n";
  // /dev/zero never ends and holds no line break, so that case finishes only if the reader gives
  // up at the limit instead of looking for the end of the line.
  const std::pair<std::string, const char*> cases[] = {
      {folder_.string(), "it is a folder"},
      {"/dev/zero", "line 1: the line is longer than 65536 bytes"},
      {longLine.string(), "line 2: the line is longer than 65536 bytes"},
      {(folder_ / "missing.txt").string(), "cannot open"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    err_.str("");
    EXPECT_EQ(RunWith([&path](ScenarioRunner& runner) { return runner.RunFile(path); }), 2);
    EXPECT_NE(err_.str().find(message), std::string::npos) << err_.str();
  }
}

TEST_F(ScenarioRunnerTest, AnUnknownCommandIsEchoedCutToAReadableLength) {
  // The name starts with a control byte, which the message must show as "?", and is long enough
  // that an uncut echo would far exceed the 100 characters allowed below.
  std::string name = "\x01" + std::string(5000, 'z');
  EXPECT_EQ(Run("start\n" + name + "\n"), 2);
  const std::string message = err_.str();
  EXPECT_NE(message.find("line 2: unknown command: ?zzz"), std::string::npos) << message;
  EXPECT_LT(message.size(), 100u) << message;
  EXPECT_EQ(message.find('\x01'), std::string::npos) << "control bytes are not echoed";
}

TEST_F(ScenarioRunnerTest, ASubsystemAddsItsOwnCommandsAndDumpMembers) {
  int frogs = 0;
  std::vector<std::string> jumps;
  auto script = [&](ScenarioRunner& runner) {
    // The two numbers are the fewest and the most arguments the command takes. The bare "jump" at
    // the end of the script falls below the first and is answered with the usage text.
    runner.commands().Register({"jump", "jump HEIGHT [TIMES]", 1, 2, [&](const ScenarioArgs& a) {
                                  jumps.push_back(a[0]);
                                  runner.RequireStarted("jump");
                                }});
    // The function is called when a dump is made, not when it is registered: frogs is still 0
    // here, and the dump shows the 2 assigned further down.
    runner.dump().Register("frogs", [&]() -> std::optional<nlohmann::ordered_json> { return frogs; });
    runner.dump().Register("pond", []() -> std::optional<nlohmann::ordered_json> { return std::nullopt; });
    std::istringstream in("start\njump 3\ndump\njump\n");
    frogs = 2;
    return runner.Run(in);
  };
  EXPECT_EQ(RunWith(script), 2);
  EXPECT_NE(err_.str().find("line 4: usage: jump HEIGHT [TIMES]"), std::string::npos) << err_.str();
  // Only the valid call reached the handler; the one without arguments was refused before it.
  EXPECT_EQ(jumps, std::vector<std::string>{"3"});
  const auto dump = Dumps().at(0);
  EXPECT_EQ(dump["frogs"], 2);
  EXPECT_FALSE(dump.contains("pond")) << "a member that does not apply is left out";
  EXPECT_EQ(dump["scene"], "Start");

  err_.str("");
  EXPECT_EQ(Run("start\njump 3\n"), 2) << "commands belong to the runner they were registered with";
  EXPECT_NE(err_.str().find("unknown command: jump"), std::string::npos) << err_.str();
}

// Counts what reaches the game through the input path: clicks of the "Play" button, back keys, presses.
struct InputCounts {
  int clicks = 0, backKeys = 0, presses = 0, releases = 0;
  Vector3 lastPress{0};
};

// Polls the input once per frame and adds the yes-or-no answers as 0 or 1. The counts belong to
// the test and are held by reference, so they must outlive the scene.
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
  // The builder runs later, when the scene is loaded, and holds the counts by reference, so the
  // caller's struct must still exist then.
  SceneManager::Register("InputScene", [&counts](Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (const char* name : {"Play", "Hidden"}) {
      GameObject* button = scene.CreateObject(name, &canvas->transform());
      button->AddComponent<RectTransform>().sizeDelta = {400, 200};
      button->AddComponent<Image>();
      // The name is captured by value; it points to a string literal and stays valid after the
      // loop. Only a click on "Play" adds to the count.
      button->AddComponent<Button>().onClick.AddListener([&counts, name] { counts.clicks += name[0] == 'P'; });
    }
    // The button exists but is inactive, so it is still listed in the dump and a tap on it gets
    // the "is hidden" message, not the one for an unknown widget.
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
  // The explicit press came after the tap, so its position is the one remembered. The move and the
  // release leave it alone.
  EXPECT_EQ(counts.lastPress, Vector3(10, 20, 0));
  auto ui = Dumps().at(0)["ui"];
  EXPECT_EQ(ui["Play"]["interactable"], true);
  EXPECT_EQ(ui["Hidden"]["active"], false);

  err_.str("");
  EXPECT_EQ(Run("start InputScene\ntap Hidden\n"), 2);
  EXPECT_NE(err_.str().find("line 2: widget Hidden is hidden"), std::string::npos) << err_.str();
  EXPECT_EQ(counts.clicks, 1);
}

// A full-screen backdrop, and a 400 x 400 canvas-unit list view at (100, 100) whose rows are 200 tall:
// rows 0 and 1 fill the view, row 2 is below it.
void RegisterScreenAndListScene(InputCounts& counts) {
  SceneManager::Register("ListScene", [&counts](Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Uses one point as both anchors and the pivot, so the offset runs from that point of the
    // parent to the same point of the child. With {0, 0} it is measured from the bottom left
    // corner, with {0, 1} from the top left, where a negative y goes down.
    auto place = [&scene](const char* name, GameObject* parent, Vector2 anchor, Vector2 corner, Vector2 size) {
      GameObject* o = scene.CreateObject(name, &parent->transform());
      auto& rt = o->AddComponent<RectTransform>();
      rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
      rt.anchoredPosition = corner;
      rt.sizeDelta = size;
      return o;
    };
    GameObject* backdrop = place("Backdrop", canvas, {0, 0}, {0, 0}, {0, 0});
    // Anchors in opposite corners with a zero size difference make the backdrop exactly as large
    // as the canvas.
    backdrop->GetComponent<RectTransform>()->anchorMax = {1, 1};
    // The backdrop is only there to be measured and must not catch taps meant for the list.
    backdrop->AddComponent<Image>().raycastTarget = false;
    GameObject* view = place("ListView", canvas, {0, 0}, {100, 100}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    // The content is 200 units taller than its view, exactly one row, and that is how far the list
    // can scroll.
    GameObject* content = place("Content", view, {0, 1}, {0, 0}, {400, 600});
    auto& scroll = view->AddComponent<ScrollRect>();
    scroll.content = content->GetComponent<RectTransform>();
    scroll.viewport = view->GetComponent<RectTransform>();
    // Clamped movement without inertia keeps the list where the drag leaves it, never past its
    // ends, so the positions in the tests are exact.
    scroll.movementType = ScrollMovementType::Clamped;
    scroll.inertia = false;
    for (int row = 0; row < 3; ++row) {
      const std::string name = "Row" + std::to_string(row);
      GameObject* button = place(name.c_str(), content, {0, 1}, {0, -200.f * row}, {400, 200});
      button->GetComponent<RectTransform>()->pivot = {0, 1};
      button->AddComponent<Image>();
      // Row 2 adds 100 and the others 1, so the total tells which rows were clicked.
      button->AddComponent<Button>().onClick.AddListener([&counts, row] { counts.clicks += row == 2 ? 100 : 1; });
    }
  });
}

TEST_F(ScenarioRunnerTest, TheHeadlessScreenIsTheWindowsSize) {
  InputCounts counts;
  testScenes_ = [&counts] { RegisterScreenAndListScene(counts); };
  struct Case {
    int width, height;
  };
  for (Case c : {Case{540, 960}, Case{720, 1280}}) {
    SCOPED_TRACE(c.width);
    out_.str("");
    options_.width = c.width;
    options_.height = c.height;
    ASSERT_EQ(Run("start ListScene\ndump\n"), 0) << err_.str();
    // The rectangle is x, y, width and height in screen pixels, so the backdrop must start at the
    // corner and match the configured size.
    EXPECT_EQ(Dumps().at(0)["ui"]["Backdrop"]["rect"], nlohmann::json({0, 0, c.width, c.height}));
  }
}

TEST_F(ScenarioRunnerTest, AWidgetScrolledOutOfItsViewIsNeitherListedNorTapped) {
  InputCounts counts;
  testScenes_ = [&counts] { RegisterScreenAndListScene(counts); };
  // The 540 x 960 screen shows canvas units at half size: the view spans (50, 50) to (250, 250).
  ASSERT_EQ(Run("start ListScene\ndump\ntap Row0\npress 150 150\nmove 150 250\nrelease 150 250\ndump\ntap Row2\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(dumps[0]["ui"].contains("Row0"));
  // Row 1 is the lower half of the view: canvas units 100 to 500 across and 100 to 300 up, halved
  // to pixels.
  EXPECT_EQ(dumps[0]["ui"]["Row1"]["rect"], nlohmann::json({50, 50, 200, 100}));
  EXPECT_FALSE(dumps[0]["ui"].contains("Row2")) << dumps[0]["ui"];
  // The drag moved up by 100 pixels, which is 200 canvas units, the whole distance the list can
  // scroll. Row 2 now stands where row 1 was.
  EXPECT_TRUE(dumps[1]["ui"].contains("Row2")) << "scrolled into view";
  // One click on row 0 and one on row 2, 1 + 100. The drag began and ended over the list, yet it
  // added no click.
  EXPECT_EQ(counts.clicks, 101);

  err_.str("");
  counts.clicks = 0;
  // A new run builds the list unscrolled, so row 2 is below the view again and the tap is refused
  // without a click.
  EXPECT_EQ(Run("start ListScene\ntap Row2\n"), 2);
  EXPECT_NE(err_.str().find("line 2: no shown widget named Row2"), std::string::npos) << err_.str();
  EXPECT_EQ(counts.clicks, 0);
}

TEST_F(ScenarioRunnerTest, ClockMovesTheDeviceTime) {
  options_.now = "2026-12-22T10:00:00Z";
  // Moving by more than 24 hours changes the day as well as the hour.
  const auto expected = Device::Clock::from_time_t(1797933600 + 25 * 3600);  // 2026-12-22T10:00Z + 25 h
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream in("start\nclock +25\n");
              const int code = runner.Run(in);
              // The device time is read while the runner is still up. The tolerance leaves room
              // for the real time that may pass during the run.
              EXPECT_NEAR(std::chrono::duration<double>(Device::Now() - expected).count(), 0, 0.1);
              return code;
            }),
            0);
}

TEST_F(ScenarioRunnerTest, DumpListsTheGamesFilesWithoutTheirByteOrderMark) {
  // The first three bytes are the UTF-8 byte order mark, which the dumped text must not contain.
  ASSERT_TRUE(Files::WriteAllTextAtomic((folder_ / "RatingGame.json").string(), "\xEF\xBB\xBF{\"floor\":0}"));
  ASSERT_EQ(Run("start\ndump\n"), 0) << err_.str();
  auto files = Dumps().at(0)["files"];
  EXPECT_EQ(files["RatingGame.json"], "{\"floor\":0}");
  // The preference file is left out of this list; its content is dumped under "store".
  EXPECT_FALSE(files.contains(PreferenceStore::kFileName));
}

}  // namespace
}  // namespace sky
