/*
 * Runs CheckData on the shipped data folder and on damaged copies of it, and compares the returned
 * code and the printed problem lines with what the damage should cause. DataCopy supplies a
 * private copy to spoil, and RunCheck turns one check into a code and a text that can be searched.
 * A test makes its copy first, damages it, then runs the check, since the check sees just what is
 * on disk at that moment. Tests share no state, so they can run in any order.
 */
#include "app/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped data to damage.
class DataCopy {
 public:
  // The copy goes into the temporary folder that folder_ has already set up, because members are
  // constructed before this body runs. The recursive option is needed to bring along subfolders
  // such as content and lang with their files.
  DataCopy() { fs::copy(SKYLOFT_DATA_DIR, folder_.path(), fs::copy_options::recursive); }
  const std::string& path() const { return folder_.path(); }
  // The name may include a subfolder, as in "content/fonts.json", and the result is a full path
  // inside the copy, never one in the shipped folder.
  std::string operator/(const std::string& name) const { return folder_ / name; }

  // Replaces the first `from` of the file with `to`; the case is void if the shipped file has no `from`.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    // A file that cannot be read becomes an empty text, so the search below fails and the case
    // ends with the "has no" message rather than with an exception.
    std::string text = Files::ReadAllText(*this / file).value_or("");
    const std::size_t at = text.find(from);
    // ASSERT_NE leaves just this function, which is why Replace returns void. The file then stays
    // as it was and the calling test carries on, already marked as failed.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    // Only the first match changes, so where a text occurs several times the entry named in the
    // expected output has to be the first one holding it.
    text.replace(at, from.size(), to);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so a check
    // started afterwards reads the complete file. Binary mode keeps the line breaks as they were
    // read.
    std::ofstream(*this / file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  testutil::TempFolder folder_;
};

// What one check gave back: a result of 0 when the data passed and 1 when problems were found,
// with the printed text kept so that failing expectations can show it.
struct CheckRun {
  int result;
  std::string output;
};

CheckRun RunCheck(const std::string& folder) {
  std::ostringstream out;
  const int result = CheckData(folder, out);
  return {result, "\n" + out.str()};  // every line starts after a line break
}

// Reads the shipped folder itself, as nothing is changed here. The damage tests lean on this one:
// if the untouched data already failed, a result of 1 after damage would prove nothing.
TEST(DataCheck, ShippedDataPasses) {
  const CheckRun run = RunCheck(SKYLOFT_DATA_DIR);
  EXPECT_EQ(run.result, 0) << run.output;
}

// One damaged entry in each kind of content file: the check fails, and its output names the file and the entry.
TEST(DataCheck, OneDamagedEntryInAnyKindOfFileFailsTheCheckNamingFileAndEntry) {
  // One row of the table below: which file to change, how to change it, and which line the check
  // must then print.
  struct Case {
    // Shown through SCOPED_TRACE when the row fails, since all rows run inside a single test.
    const char* name;
    const char* file;
    const char* from;  // nullptr: the file is removed
    // Unused, and nullptr as well, in the rows that remove the file.
    const char* to;
    const char* named;  // the start of the problem's line: file and entry
  };
  // Most replacements keep the JSON well formed, so that the check of the content is reached
  // rather than a parse error. Emptying the figure pool, for example, renames the old list to
  // "unused" instead of deleting it. Inserted entries shift the indexes: putting 7 in front of the
  // languages makes it languages[0], and a second set 1 placed after the first is reported as
  // materials[1]. The "GreatBritain" text spans a line break, so it also depends on the layout of
  // the shipped file.
  const Case cases[] = {
      {"a language without its font", "content/languages.json", R"("font")", R"("fnt")",
       "content/languages.json: languages[0]: has no text \"font\""},
      {"a language entry that is not an object", "content/languages.json", R"("languages": [)", R"("languages": [7, )",
       "content/languages.json: languages[0]: is not an object"},
      {"a language whose font is not listed", "content/languages.json", R"("font": "Korean")", R"("font": "Hangul")",
       "content/languages.json: language \"Korean\": names the font \"Hangul\""},
      {"a language file entry without a value", "lang/French.json", R"("value": " m")", R"("valeur": " m")",
       "lang/French.json: entry 1 (\"MetrText\"): has no text key and value"},
      {"a language file without one key", "lang/German.json", R"("key": "MetrText")", R"("key": "MeterText")",
       "lang/German.json: key \"MetrText\": is missing"},
      {"a language file that is missing", "lang/Polish.json", nullptr, nullptr, "lang/Polish.json: the file is missing"},
      {"an effect with an unknown instrument", "content/sounds.json", R"("woodblock")", R"("wood")",
       "content/sounds.json: effect \"Tap\": notes[0]: unknown instrument \"wood\""},
      {"an effect the game plays is missing", "content/sounds.json", R"("Tap":)", R"("Tapp":)",
       "content/sounds.json: effect \"Tap\": is missing"},
      {"a track in no key", "content/music.json", R"("key": "F")", R"("key": "H")",
       "content/music.json: track 1: \"key\" = \"H\""},
      {"an ads identifier of the wrong form", "content/services.json", "ca-app-pub-3940256099942544/",
       "ca-app-pub-39402560/", "content/services.json: \"ads\".\"reward_ID\": must be an AdMob id"},
      {"an ads switch that is not true or false", "content/services.json", R"("desktopLoadsFail": false)",
       R"("desktopLoadsFail": 0)", "content/services.json: \"ads\".\"desktopLoadsFail\""},
      {"a font that is not a list of files", "content/fonts.json", R"("Korean": [)", R"("Korean": "x.ttf", "Unused": [)",
       "content/fonts.json: \"Korean\": must be a list of font file paths"},
      {"a default font that is not listed", "content/fonts.json", R"("defaultFont": "Latin")", R"("defaultFont": "Latim")",
       "content/fonts.json: \"defaultFont\": names \"Latim\""},
      {"a font list that is missing", "content/fonts.json", nullptr, nullptr, "content/fonts.json: the file is missing"},
      {"a figure with two cubes on one cell", "content/figures.json", R"("positionForDetectedLose": [1, 0])",
       R"("positionForDetectedLose": [0, 0])", "content/figures.json: figure \"Line2H\": Cubes[1]: takes the same cell"},
      {"a pool entry naming no figure", "content/figures.json", R"({"kind": "Single", "Range")",
       R"({"kind": "Singel", "Range")", "content/figures.json: pool \"RatingGame\": figure[0]: names the kind \"Singel\""},
      {"a pool that can never fill the three slots", "content/figures.json", R"("figure": [)",
       R"("figure": [], "unused": [)", "content/figures.json: pool \"RatingGame\": holds 0 figures with \"Range\" above 0"},
      {"a figure file that is missing", "content/figures.json", nullptr, nullptr,
       "content/figures.json: the file is missing"},
      {"a music item naming no track", "content/musicshop.json", R"({"IdMusic": 1, "Price": 300})",
       R"({"IdMusic": 99, "Price": 300})", "content/musicshop.json: items[4]: the track 99 is not in content/music.json"},
      {"a music track offered twice", "content/musicshop.json", R"({"IdMusic": 2, "Price": 300})",
       R"({"IdMusic": 1, "Price": 300})", "content/musicshop.json: items[5]: the track 1 is offered twice"},
      {"a music item that lost a widget", "content/musicshop.json", R"("name": "MusicStop")", R"("name": "MusicHalt")",
       "content/musicshop.json: item: has no widget MusicStop"},
      {"a studio page that is no web page", "content/settings.json", R"("studioPage": "https://)",
       R"("studioPage": "javascript:)", "content/settings.json: \"studioPage\" must be an https address"},
      {"a support mail that carries a query", "content/settings.json", R"(skyloft.games")",
       R"(skyloft.games?subject=x")", "content/settings.json: \"supportMail\" must be a plain mail address"},
      {"a data file that is not JSON", "content/music.json", "{", "{{", "content/music.json: [json.exception.parse_error"},
      {"a rating board with two spawn slots", "content/ratinggame.json", R"("slots": [[-2.9, -1.6, -13.2], )",
       R"("slots": [)", "content/ratinggame.json: boards.RatingGame.slots: a board needs three spawn slots"},
      {"a rating board of the wrong type", "content/ratinggame.json", R"("countBlock": 7)", R"("countBlock": "7")",
       "content/ratinggame.json: boards.RatingGame7x7.countBlock"},
      {"a rating layout that is missing", "content/ratinggame.json", nullptr, nullptr,
       "content/ratinggame.json: the file is missing"},
      {"a landmark that does not start where the one before it ends", "content/world.json",
       R"("StartFloorForLevel": 2,)", R"("StartFloorForLevel": 3,)",
       "content/world.json: level \"Russia\": landmark \"Mausoleum\": \"StartFloorForLevel\" must be 2"},
      {"a landmark whose name has no text", "content/world.json", R"("KeyNameBuild": "Aurora")",
       R"("KeyNameBuild": "Avrora")", "content/world.json: level \"Russia\": landmark \"Avrora\": the key \"Avrora\""},
      {"a world that is missing", "content/world.json", nullptr, nullptr, "content/world.json: the file is missing"},
      {"a menu without its play button", "content/menu.json", R"("name": "PlayBtn")", R"("name": "StartBtn")",
       "content/menu.json: ui.PlayBtn: the menu needs this widget"},
      {"a shop price below zero", "content/shop.json", R"("PriceCountAxePick": 60)", R"("PriceCountAxePick": -1)",
       "content/shop.json: PriceCountAxePick: \"PriceCountAxePick\""},
      {"a material set the shop does not offer", "content/shop.json", R"({"IdSetMaterial": 2, "Price": 400},)", "",
       "content/shop.json: materials: the material set 2 is not offered"},
      {"a premium set that is not owned from the first launch", "content/shop.json",
       R"({"IdSetMaterial": 20, "Price": 100})", R"({"IdSetMaterial": 20, "isPremium": true})",
       "content/shop.json: materials: set 20: a premium set cannot be bought"},
      {"an offer naming no material set", "content/shop.json", R"({"IdSetMaterial": 1, "Price": 0},)",
       R"({"IdSetMaterial": 1, "Price": 0}, {"IdSetMaterial": 99, "Price": 5},)",
       "content/shop.json: materials: set 99: names no set of content/materials.json"},
      {"a set offered twice", "content/shop.json", R"({"IdSetMaterial": 1, "Price": 0},)",
       R"({"IdSetMaterial": 1, "Price": 0}, {"IdSetMaterial": 1, "Price": 5},)",
       "content/shop.json: materials[1]: the set is offered twice"},
      {"a shop file that is missing", "content/shop.json", nullptr, nullptr, "content/shop.json: the file is missing"},
      {"a shop panel without its coin video button", "content/shoplayout.json", R"("name": "btnAdsCoin")",
       R"("name": "btnAdCoin")", "content/shoplayout.json: panel: has no widget btnAdsCoin"},
      {"a material tile without its price", "content/shoplayout.json", R"("name": "PriceTxt")", R"("name": "Price")",
       "content/shoplayout.json: materialItem: has no widget PriceTxt"},
      {"a sphere whose scenery seed is negative", "content/levelscene.json", R"("seed": 1147)", R"("seed": -4)",
       "content/levelscene.json: spheres.Russia.seed: not a whole number"},
      {"a level scene without its sphere", "content/levelscene.json", R"("GreatBritain": {
   "radius")", R"("Britain": {
   "radius")", "content/levelscene.json: spheres.GreatBritain: the scene is missing"},
      {"a level screen without a panel widget", "content/levelscene.json", R"("name": "CurrentCountLevel")",
       R"("name": "CountLevel")", "content/levelscene.json: ui: no widget CurrentCountLevel"},
      {"a widget naming a colour the style lacks", "content/menu.json", R"("colour": "ink")", R"("colour": "inky")",
       "content/menu.json: ui["},
      {"a button look the style lacks", "content/ratinggame.json", R"("look": "primary")", R"("look": "primery")",
       "content/ratinggame.json: ui["},
      {"a text size the style lacks", "content/levelscene.json", R"("size": "title")", R"("size": "huge")",
       "content/levelscene.json: ui["},
      {"a button of the style naming no colour", "content/panelstyle.json", R"({"colour": "reward")",
       R"({"colour": "rewards")", "content/panelstyle.json: buttons.reward.colour: not a colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each row keeps damage from piling up; otherwise an earlier row's problem
    // could account for the result of 1 in a later one.
    DataCopy data;
    if (c.from) data.Replace(c.file, c.from, c.to);
    else fs::remove(data / c.file);
    const CheckRun run = RunCheck(data.path());
    // EXPECT rather than ASSERT, so a failing row does not stop the rows after it.
    EXPECT_EQ(run.result, 1);
    // The line break in front ties the match to the start of a line. What follows the named part
    // is left open, so the end of a message can be reworded without touching the table.
    EXPECT_NE(run.output.find(std::string("\n") + c.named), std::string::npos) << run.output;
  }
}

TEST(DataCheck, AFileThatCannotBeReadIsReportedAndTheCheckGoesOn) {
  DataCopy data;
  // The link's target is relative to the link's own folder, so it points at itself. Opening it can
  // never reach a file, which gives an unreadable entry without depending on file permissions.
  fs::create_symlink("loop.json", data / "content/loop.json");
  // A second, unrelated problem in another file: finding it in the output too shows that the
  // unreadable entry did not end the check.
  data.Replace("content/fonts.json", R"("defaultFont": "Latin")", R"("defaultFont": "Latim")");
  const CheckRun run = RunCheck(data.path());
  EXPECT_EQ(run.result, 1);
  EXPECT_NE(run.output.find("\ncontent/loop.json: cannot be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\ncontent/fonts.json: \"defaultFont\""), std::string::npos) << run.output;
}

// Too large is said as such, with the size and the limit, for the content files and the font files alike; a font
// whose tables run past its end is named as damaged (the game skips it and uses the next font of its list).
TEST(DataCheck, AnOversizedFileOrADamagedFontIsNamedWithWhatIsWrong) {
  DataCopy data;
  // Growing a file pads it with zero bytes, so no large text has to be built. One byte above the
  // cap is the smallest size that must be refused. The padding would spoil the JSON as well, yet
  // the line expected below is the one about size.
  fs::resize_file(data / "content/music.json", ReadCap::kContentFile + 1);
  fs::resize_file(data / "lang/German.json", ReadCap::kLanguageFile + 1);
  // The length of 12 is given explicitly because the text contains zero bytes; without it the
  // string would end at the first of them and the file would be empty.
  std::ofstream(data / "content/Cut.ttf", std::ios::binary) << std::string("\0\1\0\0\0\x09\0\x80\0\x03\0\x10", 12);
  // resize_file works on a file that exists, so an empty one is created and closed first.
  std::ofstream(data / "content/Huge.ttf").close();
  fs::resize_file(data / "content/Huge.ttf", ReadCap::kFont + 1);
  // Both bad fonts go to the front of the "Latin" list, with the shipped ones still behind them.
  // They are listed by bare name although they lie in content, so font paths are taken from that
  // folder.
  data.Replace("content/fonts.json", R"("Latin": [)", R"("Latin": ["Cut.ttf", "Huge.ttf", )");
  const CheckRun run = RunCheck(data.path());
  EXPECT_EQ(run.result, 1);
  // The wording shared by the three size messages, between the actual size and the limit.
  const std::string tooLarge = " bytes, larger than the ";
  // The expected numbers are built from the ReadCap constants, so changing a cap needs no change
  // here. The element for Cut.ttf is wrapped in std::string because the type of a braced list in a
  // loop can be deduced only when all its elements have the same type.
  for (const std::string& line :
       {"\ncontent/music.json: the file cannot be read: it is " + std::to_string(ReadCap::kContentFile + 1) + tooLarge +
            std::to_string(ReadCap::kContentFile) + " bytes a file of its kind may hold",
        "\nlang/German.json: the file cannot be read: it is " + std::to_string(ReadCap::kLanguageFile + 1) + tooLarge +
            std::to_string(ReadCap::kLanguageFile),
        std::string("\ncontent/fonts.json: \"fonts\": \"Latin\": Cut.ttf: the font file is damaged: "),
        "\ncontent/fonts.json: \"fonts\": \"Latin\": Huge.ttf: the font file cannot be read (it is " +
            std::to_string(ReadCap::kFont + 1) + tooLarge + std::to_string(ReadCap::kFont)})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " in" << run.output;
}

// Damages three files in different ways, a renamed key, a shortened identifier and a removed file,
// and expects one run to name them all. A check that stopped at its first problem would miss at
// least two.
TEST(DataCheck, EveryProblemIsReportedNotOnlyTheFirst) {
  DataCopy data;
  data.Replace("content/languages.json", R"("font")", R"("fnt")");
  data.Replace("content/services.json", "ca-app-pub-3940256099942544/", "ca-app-pub-39402560/");
  fs::remove(data / "content/fonts.json");
  const CheckRun run = RunCheck(data.path());
  EXPECT_EQ(run.result, 1);
  // Looking for the file names is enough here, as the exact lines for these three kinds of damage
  // are covered by the table above.
  for (const char* file : {"content/languages.json", "content/services.json", "content/fonts.json"})
    EXPECT_NE(run.output.find(file), std::string::npos) << file << "\n" << run.output;
}

// With no folder at all the check must still return 1 in the ordinary way, reporting both that
// something cannot be read and that an expected file is missing.
TEST(DataCheck, AFolderThatIsNotThereIsReportedNotFatal) {
  const CheckRun run = RunCheck("/nonexistent/skyloft-assets");
  EXPECT_EQ(run.result, 1);
  EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("content/languages.json: the file is missing"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sky
