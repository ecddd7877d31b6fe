#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/sdk/LeaderboardStandIn.h"
#include "platform/sdk/LeaderboardStandings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"
#include "scenes/LeaderboardPanel.h"
#include "services/NicknamePanel.h"
#include "app/TextLayoutCheck.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Image.h"
#include "services/OnlineLeaderboard.h"
#include "services/OnlineLeaderboardRow.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;
using leaderboard::LeaderboardStandIn;
using leaderboard::LeaderboardStandings;

// Used both as the content of the device-id file and as the login of the seeded account; the two
// must agree, or the game would play as another player than the one the tests look up.
constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
// Statistic names are the keys under which the service keeps heights, one per board size; the 9 by
// 9 name carries no size.
constexpr const char* k9x9 = "Rating Games Maximum";
constexpr const char* k7x7 = "Rating Games Maximum 7x7";

// The leaderboard as a player meets it: the rating games' rank line and game-over panel, and the menu's panel with
// its board-size buttons (a small scene of the panel alone, as the main menu holds it).
class LeaderboardSceneTest : public testutil::InProcessGameTest {
 protected:
  // The base SetUp comes first because it creates the folder that device-id is written to. The
  // scene is not registered here: RunWith calls testScenes_ once its game exists, and does so
  // again for each new game.
  void SetUp() override {
    InProcessGameTest::SetUp();
    std::ofstream(folder_ / "device-id") << kDeviceId;
    testScenes_ = [] { SceneManager::Register("LeaderboardMenu", BuildMenuPanel); };
  }

  // Builds the smallest scene in which the panel works: a canvas to hang it on, and one holder
  // object carrying the sound, the services, the board and the nickname panel. The panel is
  // switched on at the end, so a script can tap its tabs right after the scene starts.
  static void BuildMenuPanel(Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* holder = scene.CreateObject("Leaderboards");
    holder->AddComponent<SoundController>();
    AddLeaderboardServices(*holder);
    auto& board = holder->AddComponent<OnlineLeaderboard>();
    board.isMenu = true;
    auto& nickname = holder->AddComponent<NicknamePanel>();
    const LeaderboardPieces pieces = BuildLeaderboardPanel(scene, canvas->transform(), board, nickname);
    pieces.panel->SetActive(true);
  }

  // Standings kept by the service before the run: `others` players ahead of or behind this device on each board.
  struct Seed {
    // One of the statistic names above; a seed fills a single board.
    const char* statistic;
    int others;
    int otherValue;                  // every other player's height
    std::optional<int> ownValue;     // this device's height, if any
    // Prefix and index together make both the device id and the display name, so "Nine" gives
    // Nine0, Nine1 and Nine2. Different prefixes keep the players of two boards apart and let a
    // test tell the lists from each other.
    const char* namePrefix = "P";
  };
  // Must run before the game starts, and replaces the whole standings file. This device gets an
  // account named Skyler in every case; without an ownValue it has no height on that board and so
  // no place there.
  void SeedStandings(const std::vector<Seed>& seeds) {
    LeaderboardStandings standings;
    bool created = false;
    const std::string own = standings.Login(kDeviceId, true, created)->PlayFabId;
    standings.SetDisplayName(own, "Skyler");
    for (const Seed& seed : seeds) {
      for (int i = 0; i < seed.others; ++i) {
        const std::string device = std::string(seed.namePrefix) + std::to_string(i);
        const std::string id = standings.Login(device, true, created)->PlayFabId;
        standings.SetDisplayName(id, device);
        standings.UpdateStatistic(id, seed.statistic, seed.otherValue);
      }
      if (seed.ownValue) standings.UpdateStatistic(own, seed.statistic, *seed.ownValue);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a game opens it.
    std::ofstream(folder_ / leaderboard::LeaderboardClient::kStandingsFile) << standings.ToText();
  }
  // Reads the file rather than asking the running service, so a match also shows that the service
  // saved its state.
  LeaderboardStandings StoredStandings() const {
    std::ifstream in(folder_ / leaderboard::LeaderboardClient::kStandingsFile);
    std::stringstream text;
    text << in.rdbuf();
    return LeaderboardStandings::FromText(text.str(), "standings").value;
  }
  // This device's account as the service keeps it in its file, if there is one.
  std::optional<LeaderboardStandings::Account> OwnAccount() const {
    // The standings live only as long as this call, so the account is returned as a copy.
    const LeaderboardStandings standings = StoredStandings();
    for (const auto& a : standings.accounts())
      if (a.deviceId == kDeviceId) return a;
    return std::nullopt;
  }

  // Runs the scripts in turn in one game; before each, `steer` may set up the leaderboard service.
  using Step = std::pair<std::function<void(LeaderboardStandIn&)>, std::string>;
  // The steps share one game, so replies held in one step are still waiting in the next. An empty
  // `steer` leaves the service as it is, and the first script that fails ends the run with its
  // code.
  int RunSteps(const std::vector<Step>& steps) {
    return RunWith([&](ScenarioRunner& runner) {
      for (const auto& [steer, script] : steps) {
        // Steering comes before the script, so that a hold already covers the requests the
        // script's taps send.
        if (steer) steer(*leaderboard::LeaderboardClient::Of(runner.app().engine()).standIn());
        std::istringstream in(script);
        if (int code = runner.Run(in)) return code;
      }
      return 0;
    });
  }

  // Null when nothing was dumped. The lookups below need an object, which is why tests check the
  // run's result before they use this.
  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  // A constant json must not be indexed with a missing key, hence the contains check. The
  // placeholder keeps a widget missing from the dump apart from one whose text is empty. An
  // inactive widget's text is returned too.
  static std::string UiText(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget]["text"].get<std::string>() : "<not shown>";
  }
  // A widget can be in the dump and still be switched off, so both conditions count.
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  // The nick column of the rows in the dump, in draw order ("RowNick", "RowNick#2", ...).
  static std::vector<std::string> RowNicks(const json& dump) {
    std::vector<std::string> nicks;
    // The first row's name has no number and the second ends in #2, so the search stops at the
    // first gap. The bound of 100 leaves room above the fifty rows the list shows, so a list that
    // grew too long would be noticed.
    for (int i = 1; i <= 100; ++i) {
      const std::string name = i == 1 ? "RowNick" : "RowNick#" + std::to_string(i);
      if (!dump["ui"].contains(name)) break;
      nicks.push_back(dump["ui"][name]["text"]);
    }
    return nicks;
  }
  // Keeps a name that was not stored apart from one stored as an empty string.
  static std::string StoredNick(const json& dump) {
    const json& strings = dump["store"]["strings"];
    return strings.contains("NickName") ? strings["NickName"].get<std::string>() : "<absent>";
  }
};

// The cases stand on both sides of each limit: 2 and 3 characters, 18 and 19. The message is read
// while the name is in the field; the store, the panel and the service are read after the button
// is tapped.
TEST_F(LeaderboardSceneTest, NicknameLengthsDecideTheMessageAndWhetherItIsKept) {
  struct Case {
    const char* typed;
    const char* message;
    bool good;
  };
  // Four zero-width spaces or three combining marks would reach the minimum of 3 if they counted
  // as characters; their refusal shows that they add nothing to the length.
  const Case cases[] = {
      {"ab", "Too short: at least 3 characters", false},
      {"abc", "Great name!", true},
      {"abcdefghijklmnopqr", "Great name!", true},
      {"abcdefghijklmnopqrs", "Too long: at most 18 characters", false},
      {"ab\xF0\x9F\x99\x82", "Great name!", true},  // a character beyond U+FFFF counts as two
      {"\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", "Too short: at least 3 characters", false},  // zero-width spaces
      {"\xCC\x81\xCC\x88\xCD\xA3", "Too short: at least 3 characters", false},  // combining marks alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A name or an account left by the previous case would hide a refusal, so each case starts
    // from an empty folder; device-id goes with it and has to be written again.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "device-id") << kDeviceId;
    // Output gathers over runs, and Dumps parses all of it: without this the second case would
    // find four dumps instead of two.
    out_.str("");
    std::optional<Color> colour;
    ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
                std::istringstream in(std::string("start LeaderboardMenu\nframes 2\ntype NicknameField ") + c.typed +
                                      "\ndump\ntap NickSubmitBtn\nframes 3\ndump\n");
                return runner.Run(in);
              }),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(UiText(dumps[0], "SmallLength"), c.message);
    EXPECT_EQ(StoredNick(dumps[1]), c.good ? c.typed : "<absent>");
    EXPECT_EQ(Shown(dumps[1], "PanelEnterName"), !c.good) << "the panel goes once a valid name is sent";
    const auto account = OwnAccount();
    // The account exists even when the name is refused, since logging in does not wait for a
    // nickname; its display name is then empty.
    ASSERT_TRUE(account);
    EXPECT_EQ(account->DisplayName, c.good ? c.typed : "") << "the service has the same name as the store";
  }
}

TEST_F(LeaderboardSceneTest, RightAfterTheNicknameIsChosenThePlayersOwnRowsShowIt) {
  LeaderboardStandings standings;
  bool created = false;
  const std::string own = standings.Login(kDeviceId, true, created)->PlayFabId;  // no display name yet
  // 500 against the other player's 300 puts this device on top, which the check of the first row
  // relies on.
  standings.UpdateStatistic(own, k9x9, 500);
  const std::string other = standings.Login("other-device", true, created)->PlayFabId;
  standings.SetDisplayName(other, "Ivy");
  standings.UpdateStatistic(other, k9x9, 300);
  std::ofstream(folder_ / leaderboard::LeaderboardClient::kStandingsFile) << standings.ToText();

  // The list opens under the nickname panel, as at the end of a game.
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream start("start LeaderboardMenu\nframes 2\n");
              if (int code = runner.Run(start)) return code;
              // The list is opened by a direct call, once the first script has started the scene
              // and the board object can be found.
              runner.app().engine().FindObjectOfType<OnlineLeaderboard>()->Open9x9();
              std::istringstream name("frames 3\ndump\ntype NicknameField Skyler\ntap NickSubmitBtn\nframes 3\ndump\n");
              return runner.Run(name);
            }),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  for (const std::string& nick : RowNicks(dumps[0])) EXPECT_NE(nick, "Skyler") << "before: the player has no name yet";
  // Must stop the test when it fails: front() on an empty list is undefined.
  ASSERT_FALSE(RowNicks(dumps[1]).empty());
  EXPECT_EQ(RowNicks(dumps[1]).front(), "Skyler") << "the first row is the player's own";
  EXPECT_EQ(UiText(dumps[1], "CurrentPlayerNick"), "Skyler");
}

// Reads the colour from the live Text component between scripts, so the whole check happens inside
// one running game.
TEST_F(LeaderboardSceneTest, TheMessageColoursAreOrangeForARefusalAndGreenForAGoodName) {
  std::vector<Color> colours;
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              const auto colourNow = [&] {
                colours.push_back(runner.app().engine().Find("SmallLength")->GetComponent<Text>()->color);
              };
              // Typing adds to what the field holds: abc is 3 characters, and the 18 letters of
              // the last script make it 21, over the limit of 18.
              for (const char* script : {"start LeaderboardMenu\nframes 2\n", "type NicknameField abc\n",
                                         "type NicknameField defghijklmnopqrstu\n"}) {
                std::istringstream in(script);
                if (int code = runner.Run(in)) return code;
                colourNow();
              }
              return 0;
            }),
            0)
      << err_.str();
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0], NicknamePanel::kShort) << "empty at start";
  EXPECT_EQ(colours[1], NicknamePanel::kGood);
  EXPECT_EQ(colours[2], NicknamePanel::kShort) << "21 characters";
}

// What would break the stored text or reorder what others see never reaches the store or the service; the length
// messages measure the cleaned name.
TEST_F(LeaderboardSceneTest, TypedNamesAreCleanedBeforeTheyAreStoredAndSent) {
  struct Case {
    const char* name;
    const char* typed;     // with the type command's escapes
    const char* expected;  // stored and sent; nullptr: refused
  };
  // The doubled backslashes reach the script as single ones, and the type command decodes them; a
  // real newline would end the command early. Cleaning takes out single characters, not whole
  // sequences: the escape character goes but [31mRed stays. Length is judged afterwards, so a|&b
  // becomes ab, 2 characters, and is refused, as is the alphabet three times over with its 78.
  const Case cases[] = {
      {"bar", "Sky|ler", "Skyler"},
      {"ampersand", "a&b&c=1", "abc=1"},
      {"store separators only", "||&&", nullptr},
      {"tab and newline", "Ti\\tm\\nmy", "Timmy"},
      {"escape sequence", "\\x1b[31mRed", "[31mRed"},
      {"right-to-left override", "abc\\xe2\\x80\\xaetxt.exe", "abctxt.exe"},
      {"isolate and marks", "\\xe2\\x81\\xa6Nadia\\xe2\\x81\\xa9\\xe2\\x80\\x8f", "Nadia"},
      {"C1 control", "Zo\\xc2\\x85e", "Zoe"},
      {"invalid UTF-8", "Ma\\xffx\\xc0\\xafim", "Maxim"},
      {"very long", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", nullptr},
      {"two left after cleaning", "a|&b", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "device-id") << kDeviceId;
    out_.str("");
    ASSERT_EQ(Run(std::string("start LeaderboardMenu\nframes 2\ntype NicknameField ") + c.typed +
                  "\ndump\ntap NickSubmitBtn\nframes 3\ndump\n"),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // A refused name leaves no entry in the store at all, not even an empty one.
    EXPECT_EQ(StoredNick(dumps[1]), c.expected ? c.expected : "<absent>");
    const auto account = OwnAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->DisplayName, c.expected ? c.expected : "");
    if (c.expected) {
      EXPECT_EQ(UiText(dumps[0], "NicknameFieldText"), c.expected) << "the field shows what is kept";
    }
  }
}

// Two games share one folder and therefore one account: a new 9 by 9 game, then a 7 by 7 game
// resumed from a save.
TEST_F(LeaderboardSceneTest, AFreshGameSubmitsZeroAndARestoredOneItsHeight) {
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\nframes 3\ndump\n"), 0) << err_.str();
  const auto fresh = OwnAccount();
  ASSERT_TRUE(fresh);
  // The presence of the statistic is checked apart from its value, because a height of 0 on the
  // board differs from no entry: with it the player is ranked, here first of one.
  ASSERT_TRUE(fresh->statistics.count(k9x9));
  EXPECT_EQ(fresh->statistics.at(k9x9).value, 0) << "on the leaderboard from the first game";
  EXPECT_FALSE(fresh->statistics.count(k7x7));
  EXPECT_EQ(Last()["store"]["ints"].value("MaxRecords", 0), 0);
  EXPECT_EQ(UiText(Last(), "YouRank"), "Your place: 1");

  // A game of three floors closed mid-play comes back with its height.
  std::ofstream(folder_ / "RatingGame7x7.json")
      << "\xEF\xBB\xBF{\"floor\":3,\"currentStep\":0,\"indexBuild\":0,\"RotationPlanet\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,"
         "\"w\":1.0},\"FirstFloor\":[],\"SecondFloor\":[],\"timeGame\":0.0,\"isGameOver\":false}";
  out_.str("");
  // The save was written after the first game ended, under the name of the scene started here. Its
  // 3 floors at 4 metres each give the 12 expected both from the service and in the store.
  ASSERT_EQ(Run("start RatingGame7x7\nwait 2\ndump\n"), 0) << err_.str();
  const auto restored = OwnAccount();
  ASSERT_TRUE(restored);
  ASSERT_TRUE(restored->statistics.count(k7x7));
  EXPECT_EQ(restored->statistics.at(k7x7).value, 12) << "4 metres per saved floor";
  EXPECT_EQ(Last()["store"]["ints"].value("MaxRecords7X7", 0), 12);
}

TEST_F(LeaderboardSceneTest, APlayerBelowTheFiftiethIsShownWithTheTrueRankUnderTheTopFifty) {
  // Sixty players at 40 stand ahead of this device's 8, so its place is 61, well outside the fifty
  // rows.
  SeedStandings({{k9x9, 60, 40, 8}});
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame\nframes 4\ndump\n"), 0) << err_.str();
  EXPECT_EQ(UiText(Last(), "YouRank"), "Your place: 61") << "the rank line during play";

  out_.str("");
  // A second game on the same folder. The first one began a new rating game, which submits 0, yet
  // 8 m is expected below: a lower height does not replace the stored one.
  ASSERT_EQ(Run("set string NickName Skyler\nstart LeaderboardMenu\nframes 2\ntap Tab9Btn\nframes 4\ndump\n"), 0) << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["ui"].size() > 0, true);
  EXPECT_EQ(UiText(dump, "CurrentPlayerRank"), "61");
  EXPECT_EQ(UiText(dump, "CurrentPlayerNick"), "Skyler");
  EXPECT_EQ(UiText(dump, "CurrentPlayerScore"), "8 m");
  EXPECT_EQ(UiText(dump, "RowRate"), "1");
  EXPECT_EQ(UiText(dump, "RowScore"), "40 m");
}

TEST_F(LeaderboardSceneTest, TheThreeMedalsStandOutFromTheRowsTheySitOn) {
  // This device's 30 and five others at 20 make six rows, enough for the three medal places.
  SeedStandings({{k9x9, 5, 20, 30}});
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream in("set string NickName Skyler\nstart LeaderboardMenu\nframes 2\ntap Tab9Btn\nframes 4\n");
              if (int code = runner.Run(in)) return code;
              // The board and its rows exist only while the game runs, so they are examined inside
              // the body and not after RunWith returns.
              const auto* board = OnlineLeaderboard::Instance.get();
              // The ASSERT macros return without a value and do not compile in a lambda that
              // returns int. EXPECT lets the code go on, so the loop checks the list's size
              // itself.
              EXPECT_GE(board->listLeader.size(), 3u);
              for (std::size_t place = 0; place < 3 && place < board->listLeader.size(); ++place) {
                SCOPED_TRACE("place " + std::to_string(place + 1));
                GameObject* row = board->listLeader[place].get();
                const Image* background = row->GetComponent<Image>();
                const Image* medal = row->GetComponent<OnlineLeaderboardRow>()->icon.get();
                if (!background || !medal) {
                  ADD_FAILURE() << "a row without its background or medal";
                  continue;
                }
                // Weighted brightness from 0 for black to 1 for white, with green counting most.
                // The difference below keeps its sign: a medal lighter than its row fails, however
                // strong the contrast.
                const auto light = [](const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
                EXPECT_GT(light(background->color) - light(medal->color), 0.2f) << "a medal darker than its row";
              }
              return 0;
            }),
            0)
      << err_.str();
}

TEST_F(LeaderboardSceneTest, NamesInAnyScriptAreDrawnAndALongOneIsCutBeforeTheScore) {
  const char* const names[] = {"건축가_하늘탑_최고", "天空之城的建筑大师", "スカイロフトの達人", "بناء_الأبراج_العالية",
                               "Строитель_Небоскрёбов", "AVeryLongNameOfABuilder"};
  for (const char* language : {"English", "Japanese", "Arabic", "Korean"}) {
    SCOPED_TRACE(language);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "device-id") << kDeviceId;
    LeaderboardStandings standings;
    bool created = false;
    int height = 100;
    for (const char* name : names) {
      // The name serves as the device id too, which gives each name its own account. Heights fall
      // from 100 by one, so no two players tie.
      const std::string id = standings.Login(name, true, created)->PlayFabId;
      standings.SetDisplayName(id, name);
      standings.UpdateStatistic(id, k9x9, height--);
    }
    std::ofstream(folder_ / leaderboard::LeaderboardClient::kStandingsFile) << standings.ToText();
    // Set before RunWith, which builds the game from these options.
    options_.language = language;
    ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
                std::istringstream in("set string NickName Skyler\nstart LeaderboardMenu\nframes 2\ntap Tab9Btn\nframes 4\n");
                if (int code = runner.Run(in)) return code;
                // Static, so the fonts are loaded once and reused for the other three languages.
                static const text::FontLibrary fonts = text::FontLibrary::LoadFile(text::FontLibrary::DefaultPath());
                // This device has no height here and gets no row, so the list holds exactly the
                // six names.
                EXPECT_EQ(OnlineLeaderboard::Instance->listLeader.size(), std::size(names));
                for (const TextLayoutProblem& p : CheckTextLayout(runner.app().engine(), fonts)) {
                  // The one problem accepted is a nickname in a row cut with an ellipsis; the same
                  // cut in another widget, such as the score, is a failure. Searching for part of
                  // the name also matches numbered rows like RowNick#2.
                  if (p.what == "is cut short with an ellipsis" && p.widget.find("RowNick") != std::string::npos) continue;
                  ADD_FAILURE() << p.widget << " \"" << p.text << "\" " << p.what;
                }
                return 0;
              }),
              0)
        << err_.str();
  }
}

TEST_F(LeaderboardSceneTest, TheTopListShowsFiftyRowsAndNamesAsPlainText) {
  // With this device there are 56 players for fifty rows, and the names carry markup tags that
  // would turn bold if a text read them.
  SeedStandings({{k9x9, 55, 20, 30, "<b>P</b>"}});
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              std::istringstream in("set string NickName Skyler\nstart LeaderboardMenu\nframes 2\ntap Tab9Btn\nframes 4\n");
              if (int code = runner.Run(in)) return code;
              const auto* board = OnlineLeaderboard::Instance.get();
              EXPECT_EQ(board->listLeader.size(), 50u);
              int rich = 0;
              for (Text* text : runner.app().engine().FindObjectsOfType<Text>()) rich += text->richText ? 1 : 0;
              EXPECT_EQ(rich, 0) << "no text of the panel reads markup";
              return 0;
            }),
            0)
      << err_.str();
}

// Switching board sizes quickly: the replies come back in the other order, yet the list shows the size chosen last.
TEST_F(LeaderboardSceneTest, OnlyTheLatestOpeningFillsTheListWhateverTheOrderOfReplies) {
  // Three players at 40 put this device's 12 in fourth place on the 9 by 9 board. It has no 7 by 7
  // height, so that list has three rows and no own place.
  SeedStandings({{k9x9, 3, 40, 12, "Nine"}, {k7x7, 3, 28, std::nullopt, "Seven"}});
  const auto hold = [](LeaderboardStandIn& s) { s.HoldReplies(); };
  const auto reversed = [](LeaderboardStandIn& s) { s.ReleaseReplies(LeaderboardStandIn::Order::Reversed); };
  // With replies held, 7 by 7 is tapped and then 9 by 9; released in reverse, the outdated 7 by 7
  // reply arrives last and must not replace the list. The last two steps repeat this with the
  // sizes exchanged. The holding steps print nothing, which leaves three dumps.
  ASSERT_EQ(RunSteps({{{}, "set string NickName Skyler\nstart LeaderboardMenu\nframes 2\ntap Tab9Btn\nframes 4\ndump\n"},
                      {hold, "tap Tab7Btn\ntap Tab9Btn\n"},
                      {reversed, "frames 6\ndump\n"},
                      {hold, "tap Tab9Btn\ntap Tab7Btn\n"},
                      {reversed, "frames 6\ndump\n"}}),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const std::vector<std::string> nine = {"Nine0", "Nine1", "Nine2", "Skyler"};
  EXPECT_EQ(RowNicks(dumps[0]), nine);
  EXPECT_EQ(RowNicks(dumps[1]), nine) << "9 by 9 chosen last";
  EXPECT_EQ(UiText(dumps[1], "CurrentPlayerRank"), "4");
  EXPECT_EQ(RowNicks(dumps[2]), (std::vector<std::string>{"Seven0", "Seven1", "Seven2"})) << "7 by 7 chosen last";
  EXPECT_EQ(UiText(dumps[2], "CurrentPlayerRank"), "") << "no 7 by 7 height: the 9 by 9 row is not kept";
  EXPECT_EQ(UiText(dumps[2], "CurrentPlayerScore"), "");
}

// A reply that comes after its scene has gone reaches nothing: neither the old scene's texts nor the new scene's.
TEST_F(LeaderboardSceneTest, RepliesAfterTheSceneHasGoneReachNothing) {
  // The places differ on purpose: third on 9 by 9, behind two players, and fifth on 7 by 7, behind
  // four. A rank from the wrong board would show at once.
  SeedStandings({{k9x9, 2, 40, 12}, {k7x7, 4, 28, 4}});
  const auto hold = [](LeaderboardStandIn& s) { s.HoldReplies(); };
  const auto release = [](LeaderboardStandIn& s) { s.ReleaseReplies(LeaderboardStandIn::Order::AsCalled); };
  // Each holding step sends requests from one scene and loads the other before a reply can arrive;
  // the step after it releases them into the new scene. The menu is not asked to open a list in
  // the first half, so rows there could come only from the old scene's replies.
  ASSERT_EQ(RunSteps({{hold, "set bool isTutorial true\nset string NickName Skyler\nstart RatingGame\nframes 2\nload LeaderboardMenu\n"},
                      {release, "frames 8\ndump\n"},
                      {hold, "tap Tab7Btn\nframes 1\nload RatingGame\n"},
                      {release, "frames 8\ndump\n"}}),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(RowNicks(dumps[0]).empty()) << "the rating game's replies build nothing in the menu";
  EXPECT_EQ(UiText(dumps[0], "CurrentPlayerRank"), "");
  EXPECT_EQ(UiText(dumps[1], "YouRank"), "Your place: 3") << "the 9 by 9 rank, not the menu's 7 by 7 rank";
}

TEST_F(LeaderboardSceneTest, StandingsOfTheStandInSurviveARestart) {
  ASSERT_EQ(Run("set bool isTutorial true\nstart RatingGame7x7\nframes 3\n"), 0) << err_.str();
  // A new game on the same folder has to load the file the first one left. A single account shows
  // that the device was recognised and not registered a second time.
  ASSERT_EQ(RunWith([](ScenarioRunner& runner) {
              std::istringstream in("start LeaderboardMenu\nframes 2\n");
              if (int code = runner.Run(in)) return code;
              auto& standings = leaderboard::LeaderboardClient::Of(runner.app().engine()).standIn()->standingsForTests();
              EXPECT_EQ(standings.accounts().size(), 1u) << "the device logs in to the account it made";
              return 0;
            }),
            0)
      << err_.str();
  const auto account = OwnAccount();
  ASSERT_TRUE(account);
  // Read after the second game, so the height must also have survived that game's own saving.
  EXPECT_TRUE(account->statistics.count(k7x7));
}

}  // namespace
}  // namespace sky
