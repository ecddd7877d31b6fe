/*
 * Plays the game in process from small text scripts and checks the shop panel by the JSON state
 * that their dump steps print. Open builds the usual script head, Run plays it, and the helpers
 * look up widgets, texts, sounds and the visible page in the results of Dumps. Expected prices and
 * offers come from the catalogue file, so the checks follow the data. Where a live object matters,
 * such as a button's colour or the open flag, code runs inside RunWith while the game still
 * exists. Tests with several cases wipe the data folder between them, because coins, purchases and
 * the chosen tab outlive a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/ShopCatalogue.h"
#include "economy/ShopController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// Prices are read from the data folder instead of being written into the tests, so a new price in
// the file needs no change here. Binary mode hands the parser the bytes exactly as they are
// stored.
ShopCatalogue ShippedShop() {
  std::ifstream in(std::string(SKYLOFT_DATA_DIR) + "/" + kShopFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadShopCatalogue(text.str()).value;
}

// The shop panel of the 9 by 9 rating game, opened from the coin counter of the game screen.
class ShopSceneTest : public testutil::InProcessGameTest {
 protected:
  // The setUp lines go in before the load, so the scene finds the stored values when it starts.
  // They are joined straight to the load command, so setUp must end with a newline, as in "set int
  // Coin 5\n". The isTutorial flag counts the tutorial as done, which would otherwise take the
  // place of an ordinary game.
  static std::string Open(const std::string& setUp = "") {
    return "start\nset bool isTutorial true\n" + setUp + "load RatingGame\nframes 2\ntap CoinCounter\nframes 1\n";
  }
  // Both scripts run on the same runner, so the callback sees the live game between them and the
  // second script goes on from there. If the first script fails, its code is returned at once and
  // neither the callback nor the second script runs.
  int RunSteps(const std::string& first, const std::function<void()>& between, const std::string& second) {
    return RunWith([&](ScenarioRunner& runner) {
      std::istringstream one(first);
      if (int code = runner.Run(one)) return code;
      between();
      std::istringstream two(second);
      return runner.Run(two);
    });
  }
  // Each case of a table starts from a first launch.
  void FreshDataFolder() {
    // The captured output has to go as well as the files, or Dumps().at(0) in the next case would
    // still find the dump of the case before.
    out_.str("");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  // A widget missing from the dump counts as not shown. The contains test has to come first,
  // because operator[] on a const json must not be given a key that is absent.
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  // Looks only at whether the widget exists, not at whether it is active, so the text of a hidden
  // widget is returned too. The fallback for a missing one can't be mistaken for a price or a
  // count.
  static std::string Text(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget].value("text", "") : "(not shown)";
  }
  static int Count(const json& dump, const char* sound) {
    int heard = 0;
    for (const json& s : dump["sounds"]) heard += s == sound ? 1 : 0;
    return heard;
  }
  // Joins the visible pages with a plus sign, so two pages open at once give "TabOption+TabCoin"
  // and no page gives an empty string. Comparing with a single name therefore also proves that the
  // other three are hidden.
  static std::string OnlyPage(const json& dump) {
    std::string shown;
    for (const char* page : {"TabOption", "TabMaterial", "TabMusic", "TabCoin"})
      if (Shown(dump, page)) shown += (shown.empty() ? "" : "+") + std::string(page);
    return shown;
  }

  // GoogleTest builds a new fixture object for each test, so the catalogue is read anew each time.
  // Pointers to its offers stay valid for the whole test body.
  const ShopCatalogue shop_ = ShippedShop();
};

TEST_F(ShopSceneTest, AFirstLaunchHasTenCoinsTenAxePicksFiveReplacementsAndOpensOnThePowerUps) {
  ASSERT_EQ(Run(Open() + "dump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  EXPECT_TRUE(Shown(dump, "PanelShop"));
  EXPECT_EQ(Text(dump, "ShopCoinTxt"), "10");
  EXPECT_EQ(Text(dump, "ShopAxePickTxt"), "10");
  EXPECT_EQ(Text(dump, "ShopReplaceTxt"), "5");
  EXPECT_EQ(Text(dump, "AxePickPriceTxt"), std::to_string(shop_.PriceCountAxePick));
  EXPECT_EQ(Text(dump, "ReplacePriceTxt"), std::to_string(shop_.PriceCountReplaceFigure));
  EXPECT_EQ(OnlyPage(dump), "TabOption");
  const json& ints = dump["store"]["ints"];
  EXPECT_EQ(ints["Coin"], 10);
  EXPECT_EQ(ints["countAxePick"], 10);
  EXPECT_EQ(ints["countReplaceFigure"], 5);
  // Opening on the default page must not write the key; it appears once a tab is chosen.
  EXPECT_FALSE(ints.contains("TabShop"));
}

TEST_F(ShopSceneTest, TheStoredTabOpensWithTheSceneAndAnythingElseShowsThePowerUps) {
  // Only 2, 3 and 4 select another page. 1 is the power-ups page itself, and 0, 5 and -1 stand for
  // values outside the range on either side.
  const std::pair<int, const char*> cases[] = {{0, "TabOption"}, {5, "TabOption"}, {-1, "TabOption"},
                                               {1, "TabOption"}, {2, "TabMaterial"}, {3, "TabMusic"},
                                               {4, "TabCoin"}};
  for (const auto& [stored, page] : cases) {
    SCOPED_TRACE(stored);
    FreshDataFolder();
    ASSERT_EQ(Run(Open("set int TabShop " + std::to_string(stored) + "\n") + "dump\n"), 0) << err_.str();
    EXPECT_EQ(OnlyPage(Dumps().at(0)), page);
  }
}

TEST_F(ShopSceneTest, TabButtonsShowTheirPageAndAreRemembered) {
  ASSERT_EQ(Run(Open() + "tap TabMusicBtn\ndump\ntap TabMaterialBtn\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  EXPECT_EQ(OnlyPage(dumps.at(0)), "TabMusic");
  EXPECT_TRUE(Shown(dumps.at(0), "MusicItems")) << "the music list is there, empty, for the music items";
  EXPECT_EQ(OnlyPage(dumps.at(1)), "TabMaterial");
  // The material tab was tapped last, so its number 2 has replaced the 3 of the music tab.
  EXPECT_EQ(dumps.at(1)["store"]["ints"]["TabShop"], 2);
}

TEST_F(ShopSceneTest, TheMaterialTabListsEverySetWithItsPriceAndState) {
  ASSERT_EQ(Run(Open() + "tap TabMaterialBtn\ndump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  // With an empty catalogue the loop below would check nothing and the test would pass.
  ASSERT_FALSE(shop_.materials.empty());
  for (const MaterialOffer& offer : shop_.materials) {
    const std::string id = std::to_string(offer.IdSetMaterial);
    SCOPED_TRACE(id);
    EXPECT_TRUE(Shown(dump, "MaterialItem" + id));
    EXPECT_TRUE(Shown(dump, "Swatch0" + id)) << "the set's look";
    // Sets 1, 16 and 17 belong to the player from the first launch, and set 1 is the one equipped.
    // So set 1 shows the equipped mark, 16 and 17 show an equip button, and a set not yet owned
    // shows either its price button or, for a daily prize, the reward button.
    const bool ownedAtStart = id == "1" || id == "16" || id == "17";
    EXPECT_EQ(Shown(dump, "Equiped" + id), id == "1");
    EXPECT_EQ(Shown(dump, "EquipBtn" + id), ownedAtStart && id != "1");
    EXPECT_EQ(Shown(dump, "BuyBtn" + id), !ownedAtStart && !offer.isDailyReward);
    EXPECT_EQ(Shown(dump, "DailyRewardBtn" + id), offer.isDailyReward);
    // The price is compared only where a buy button offers it; for the other sets the text is left
    // unchecked.
    if (Shown(dump, "BuyBtn" + id)) {
      EXPECT_EQ(Text(dump, "PriceTxt" + id), std::to_string(offer.Price));
    }
  }
}

TEST_F(ShopSceneTest, ADailyPrizeSetOnceWonShowsItsEquipButton) {
  const MaterialOffer* daily = nullptr;
  // There is no break, so the last daily offer in the catalogue is the one tested. Any of them
  // would do.
  for (const MaterialOffer& offer : shop_.materials)
    if (offer.isDailyReward) daily = &offer;
  ASSERT_TRUE(daily);
  const std::string set = std::to_string(daily->IdSetMaterial);
  // The stored Buy flag, here written before the scene loads, is what marks a set as owned. It
  // must win over the offer's daily mark, which is still true in the catalogue.
  ASSERT_EQ(Run(Open("set bool Buy" + set + " true\n") + "tap TabMaterialBtn\ndump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  EXPECT_TRUE(Shown(dump, "EquipBtn" + set));
  EXPECT_FALSE(Shown(dump, "DailyRewardBtn" + set));
  EXPECT_FALSE(Shown(dump, "BuyBtn" + set));
}

// A purchase with exactly the price leaves 0 coins; one coin short, it changes nothing but the page (the coin tab)
// and plays the refusal sound instead of the purchase's.
TEST_F(ShopSceneTest, TheExactPriceBuysAndLeavesNothingOneCoinShortRefusesAndShowsTheCoins) {
  // The set must be one that coins can buy: not premium, not a daily prize and not set 1, which is
  // equipped from the start. A price above 0 keeps the balance of the one-coin-short case from
  // going negative.
  const MaterialOffer* sold = nullptr;
  for (const MaterialOffer& offer : shop_.materials)
    if (!offer.isPremium && !offer.isDailyReward && offer.Price > 0 && offer.IdSetMaterial != 1) sold = &offer;
  ASSERT_TRUE(sold);
  const std::string set = std::to_string(sold->IdSetMaterial);
  // tapFirst opens the page that holds the button and stays empty for the power-ups, whose page is
  // open already. key is the stored value that a purchase raises: a count for power-ups, the owned
  // flag for a set.
  struct Case {
    const char* what;
    int price;
    std::string tapFirst, buy, key;
  };
  const Case cases[] = {
      {"axe pick", shop_.PriceCountAxePick, "", "BuyAxePickBtn", "countAxePick"},
      {"replacement", shop_.PriceCountReplaceFigure, "", "BuyReplaceBtn", "countReplaceFigure"},
      {"material set", sold->Price, "tap TabMaterialBtn\n", "BuyBtn" + set, "Buy" + set},
  };
  for (const Case& c : cases) {
    // With a price of 50 the two runs would start with 50 and 49 coins, the two sides of the
    // limit.
    for (const int shortBy : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (shortBy ? ", one coin short" : ", exact price"));
      FreshDataFolder();
      const int balance = c.price - shortBy;
      // The first dump is taken before the buy tap, so the checks compare two states of the same
      // run and need not know the starting counts.
      ASSERT_EQ(Run(Open("set int Coin " + std::to_string(balance) + "\n") + c.tapFirst + "dump\ntap " + c.buy +
                    "\nframes 1\ndump\n"),
                0)
          << err_.str();
      const json before = Dumps().at(0), after = Dumps().at(1);
      const json& ints = after["store"]["ints"];
      if (shortBy == 0) {
        EXPECT_EQ(ints["Coin"], 0);
        EXPECT_EQ(Text(after, "ShopCoinTxt"), "0");
        EXPECT_EQ(Text(after, "CoinText"), "0") << "the game screen's counter follows";
        // A set that was never bought may have no key yet and then counts as 0. The flag is stored
        // as 1, so the same "one more" check fits both kinds: axe picks go from 10 to 11, a set
        // from 0 to 1.
        const int had = before["store"]["ints"].value(c.key, 0);
        EXPECT_EQ(ints[c.key], had + 1);
        EXPECT_EQ(Count(after, "DontMoney"), 0);
        EXPECT_EQ(Count(after, "Purchase"), 1);
        EXPECT_NE(OnlyPage(after), "TabCoin");
      } else {
        EXPECT_EQ(ints["Coin"], balance);
        // Both sides use a default of 0, because a refused set may have no key before or after the
        // tap.
        EXPECT_EQ(ints.value(c.key, 0), before["store"]["ints"].value(c.key, 0));
        EXPECT_EQ(OnlyPage(after), "TabCoin");
        EXPECT_EQ(Count(after, "DontMoney"), 1);
        EXPECT_EQ(Count(after, "Purchase"), 0);
        // The coin page is tab 4. A refusal only shows it, so the next opening of the shop still
        // follows the player's own choice.
        EXPECT_NE(ints.value("TabShop", 0), 4) << "the refusal does not store the page";
      }
    }
  }
}

TEST_F(ShopSceneTest, AnUnaffordablePriceIsGreyedBeforeTheTapAndARefusalSaysHowManyCoinsAreMissing) {
  const MaterialOffer* sold = nullptr;
  // The price must be above 1 here, because the refusal below is played with a single coin and
  // that coin must not be enough.
  for (const MaterialOffer& offer : shop_.materials)
    if (!offer.isPremium && !offer.isDailyReward && offer.Price > 1 && offer.IdSetMaterial != 1) sold = &offer;
  ASSERT_TRUE(sold);
  const std::string set = std::to_string(sold->IdSetMaterial);
  struct Case {
    const char* what;
    int price;
    std::string tapFirst, buy;
  };
  const Case cases[] = {
      {"axe pick", shop_.PriceCountAxePick, "", "BuyAxePickBtn"},
      {"material set", sold->Price, "tap TabMaterialBtn\n", "BuyBtn" + set},
  };
  for (const Case& c : cases) {
    for (const int balance : {c.price, c.price - 1}) {
      SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(balance) + " coins");
      FreshDataFolder();
      // Despite its name, greyed receives the button's colour in both cases. If the button or its
      // image isn't found it keeps the default colour, and the payable case then fails the
      // comparison.
      Color greyed, affordable;
      RunWith([&](ScenarioRunner& runner) {
        std::istringstream script(Open("set int Coin " + std::to_string(balance) + "\n") + c.tapFirst + "frames 1\n");
        const int status = runner.Run(script);
        // The colour is read inside the callback, while the engine of this run still holds the
        // scene. The dump is not used for it.
        const GameObject* button = Engine::Current().Find(c.buy);
        if (const Image* image = button ? button->GetComponent<Image>() : nullptr) greyed = image->color;
        return status;
      });
      affordable = Color(0x3F / 255.f, 0xB3 / 255.f, 0x6B / 255.f, 1);  // the layout's green
      const bool payable = balance >= c.price;
      // The check works both ways: at the full price the colour must equal the green exactly, and
      // one coin below it must differ.
      EXPECT_EQ(greyed == affordable, payable) << "the buy button shows before the tap whether the coins suffice";
    }
    FreshDataFolder();
    out_.str("");
    // The refused tap opens the coin page with its message. Going to the power-ups and back by
    // hand must then clear the message, which the second dump shows.
    ASSERT_EQ(Run(Open("set int Coin 1\n") + c.tapFirst + "tap " + c.buy + "\nframes 1\ndump\ntap TabOptionBtn\n" +
                  "tap TabCoinBtn\nframes 1\ndump\n"),
              0)
        << err_.str();
    const std::vector<json> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // One coin is in hand, so a price of 50 would read "49 more needed".
    EXPECT_EQ(Text(dumps[0], "NotEnoughCoinsText"), "Not enough coins: " + std::to_string(c.price - 1) + " more needed");
    const json& shownAfter = dumps[1]["ui"];
    EXPECT_FALSE(shownAfter.contains("NotEnoughCoinsText") && shownAfter["NotEnoughCoinsText"]["active"].get<bool>())
        << "the coin tab opened by hand says nothing of it";
  }
}

TEST_F(ShopSceneTest, ABoughtSetIsEquippedAtOnceAndAnOwnedSetCostsNothingToEquip) {
  const MaterialOffer* sold = nullptr;
  for (const MaterialOffer& offer : shop_.materials)
    if (!offer.isPremium && !offer.isDailyReward && offer.Price > 0) sold = &offer;
  ASSERT_TRUE(sold);
  const std::string set = std::to_string(sold->IdSetMaterial);
  // Five coins more than the price, so that the rest can be told from an empty purse and any
  // charge for equipping would show.
  const std::string balance = std::to_string(sold->Price + 5);
  // Three dumps follow the set's life: bought, replaced by set 16, which is owned from the start,
  // and equipped again.
  ASSERT_EQ(Run(Open("set int Coin " + balance + "\n") + "tap TabMaterialBtn\ntap BuyBtn" + set +
                "\nframes 1\ndump\ntap EquipBtn16\nframes 1\ndump\ntap EquipBtn" + set + "\nframes 1\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  EXPECT_EQ(dumps.at(0)["store"]["ints"]["SelectedSetsId"], sold->IdSetMaterial);
  EXPECT_TRUE(Shown(dumps.at(0), "Equiped" + set));
  EXPECT_FALSE(Shown(dumps.at(0), "BuyBtn" + set));
  EXPECT_TRUE(Shown(dumps.at(0), "EquipBtn1")) << "the set equipped before can be equipped again";
  EXPECT_EQ(dumps.at(1)["store"]["ints"]["SelectedSetsId"], 16);
  EXPECT_TRUE(Shown(dumps.at(1), "EquipBtn" + set));
  EXPECT_EQ(dumps.at(2)["store"]["ints"]["SelectedSetsId"], sold->IdSetMaterial);
  EXPECT_EQ(dumps.at(2)["store"]["ints"]["Coin"], 5) << "equipping an owned set costs nothing";
}

TEST_F(ShopSceneTest, APremiumItemsBuyButtonOnlyTaps) {
  const MaterialOffer* premium = nullptr;
  for (const MaterialOffer& offer : shop_.materials)
    if (offer.isPremium) premium = &offer;
  // Stops here if the catalogue has no premium offer, before the pointer is used.
  ASSERT_TRUE(premium);
  const std::string set = std::to_string(premium->IdSetMaterial);
  // Not owned (as if its key were lost), the premium item shows its buy button; a press is only the tap sound.
  ASSERT_EQ(Run(Open("set bool Buy" + set + " false\nset int Coin 100000\n") + "tap TabMaterialBtn\ndump\ntap BuyBtn" +
                set + "\nframes 1\ndump\n"),
            0)
      << err_.str();
  const json before = Dumps().at(0), after = Dumps().at(1);
  ASSERT_TRUE(Shown(before, "BuyBtn" + set));
  // The large balance rules out a lack of coins as the reason why nothing was bought.
  EXPECT_EQ(after["store"]["ints"]["Coin"], 100000);
  // A stored false appears among the ints as 0, so the set is still not owned after the press.
  EXPECT_EQ(after["store"]["ints"]["Buy" + set], 0);
  EXPECT_EQ(after["store"]["ints"]["SelectedSetsId"], 1);
  EXPECT_EQ(Count(after, "Tap"), 1);
  // A refused purchase would have switched to the coin page, so staying here shows that the press
  // was not treated as one.
  EXPECT_EQ(OnlyPage(after), "TabMaterial");
}

TEST_F(ShopSceneTest, ACoinVideoPaysThreeHundredOnceAndItsButtonWaitsForTheNextVideo) {
  // The first wait gives a video time to load before the shop opens. The five dumps show the
  // button ready, the video playing, the coins paid while the next video loads, a press during
  // that loading, and the button ready again. The 5.5 seconds outlast the video but must end
  // before the next one has loaded, or the third and fourth dumps would find the button on.
  ASSERT_EQ(Run(Open("wait 1.5\n") + "tap TabCoinBtn\ndump\ntap btnAdsCoin\nframes 2\ndump\nwait 5.5\ndump\n"
                "tap btnAdsCoin\nframes 2\ndump\nwait 1.5\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_TRUE(dumps[0]["ui"]["btnAdsCoin"]["interactable"].get<bool>());
  EXPECT_FALSE(Shown(dumps[0], "CoinVideoNotReady"));
  EXPECT_TRUE(dumps[1]["ui"].contains("AdVideoPanel"));
  EXPECT_FALSE(dumps[1]["ui"]["btnAdsCoin"]["interactable"].get<bool>()) << "no second grant while the video shows";
  // The first launch's 10 coins plus the 300 of the video.
  EXPECT_EQ(dumps[2]["store"]["ints"]["Coin"], 310);
  EXPECT_EQ(Text(dumps[2], "CoinText"), "310");
  EXPECT_FALSE(dumps[2]["ui"]["btnAdsCoin"]["interactable"].get<bool>()) << "the next video is still loading";
  EXPECT_FALSE(dumps[3]["ui"].contains("AdVideoPanel"));
  EXPECT_EQ(dumps[3]["store"]["ints"]["Coin"], 310);
  EXPECT_TRUE(dumps[4]["ui"]["btnAdsCoin"]["interactable"].get<bool>());
  EXPECT_EQ(dumps[4]["store"]["ints"]["Coin"], 310);
}

TEST_F(ShopSceneTest, WithNoVideoTheCoinButtonIsOffAndAPressRegistersNoGrant) {
  // The options have to be set before Run, since the game is started with them.
  options_.adsLoadsFail = true;
  ASSERT_EQ(Run(Open("wait 1.5\n") + "tap TabCoinBtn\ntap btnAdsCoin\nframes 2\nads ok\ndump\n"), 0) << err_.str();
  const json dump = Dumps().at(0);
  EXPECT_FALSE(dump["ui"]["btnAdsCoin"]["interactable"].get<bool>());
  EXPECT_TRUE(Shown(dump, "CoinVideoNotReady"));
  EXPECT_FALSE(dump["ui"].contains("AdVideoPanel"));
  // Even the "ads ok" step pays nothing, because the press on the disabled button left no grant
  // waiting; the first 10 coins remain.
  EXPECT_EQ(dump["store"]["ints"]["Coin"], 10);
}

// A checkered board that no 3 by 3 square fits: the countdown, then the game-over panel.
std::string LoseWithSquares() {
  // Even rows are filled at columns 0, 2, 4, 6 and 8, odd rows at 1, 3, 5 and 7, which makes 41
  // cubes. No row or column is complete, so nothing is cleared, and each 3 by 3 area holds filled
  // cells. The final wait lets the countdown run out.
  std::string script = "offer Square3 Square3 Square3\n";
  for (int row = 0; row < 9; ++row)
    for (int column = row % 2; column < 9; column += 2)
      script += "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n";
  return script + "wait 9.5\n";
}

// The coins of a game are what it earned minus what was spent in it; doubling them pays that, and nothing when the
// shop took more than the game earned.
TEST_F(ShopSceneTest, TheDoubleCoinVideoPaysTheCoinsOfTheGameAndNeverTakesAny) {
  for (const bool shopped : {false, true}) {
    SCOPED_TRACE(shopped ? "spent more in the shop than earned" : "earned only");
    FreshDataFolder();
    // Three replacements are bought so that the spending outweighs what the short game earns. The
    // wait after closing lets the shop's delayed close finish before play goes on.
    const std::string shopping = shopped ? "tap CoinCounter\ntap BuyReplaceBtn\ntap BuyReplaceBtn\ntap BuyReplaceBtn\n"
                                           "tap CloseShopBtn\nwait 0.5\n"
                                         : "";
    ASSERT_EQ(Run("start\nset bool isTutorial true\nset int Coin 1000\nload RatingGame\nwait 1.5\n" + shopping +
                  LoseWithSquares() + "dump\ntap LeaderboardCloseBtn\ntap DoubleCoinRewardBtn\nwait 6\ndump\n"),
              0)
        << err_.str();
    const json over = Dumps().at(0), doubled = Dumps().at(1);
    ASSERT_TRUE(Shown(over, "PanelGameOver"));
    // stoi accepts a leading minus, which the shopping case needs because its result is below
    // zero.
    const int won = std::stoi(Text(over, "CoinsWonText"));
    const int balance = over["store"]["ints"]["Coin"];
    if (shopped) {
      // Without a loss this case would not test the limit at all, so it stops here if the prices
      // ever become too low.
      ASSERT_LT(won, 0);
      EXPECT_EQ(doubled["store"]["ints"]["Coin"], balance);
    } else {
      ASSERT_GT(won, 0);
      // The game's own coins are already in the balance when the panel opens. A game that won 7
      // would show 1007 there and 1014 after the video.
      EXPECT_EQ(doubled["store"]["ints"]["Coin"], balance + won);
    }
  }
}

TEST_F(ShopSceneTest, WhileTheShopCoversTheBoardAPressPicksUpNoFigure) {
  // The run is meant to fail: the drag finds no figure to pick up and the script ends with code 2.
  // The message check below makes sure that it failed for this reason and not for another.
  EXPECT_EQ(Run(Open() + "offer Single Single Single\ndrag 0 4 4\n"), 2);
  EXPECT_NE(err_.str().find("did not pick up its figure"), std::string::npos) << err_.str();

  FreshDataFolder();
  // The drag follows the close with no wait, so the board must take the pointer at once, even
  // though the shop's open flag outlasts the close for a short time.
  ASSERT_EQ(Run(Open() + "offer Single Single Single\ntap CloseShopBtn\ndrag 0 4 4\nwait 0.5\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Dumps().at(0)["board"]["firsFloor"].size(), 1u) << "closed, the board takes the pointer again";

  // The back key closes the shop, the topmost panel, and pauses nothing behind it.
  FreshDataFolder();
  out_.str("");
  // The first dump shows the panels after the back key, the second that a drag works again without
  // any further tap.
  ASSERT_EQ(Run(Open() + "offer Single Single Single\nkey back\nframes 1\ndump\ndrag 0 4 4\nwait 0.5\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  for (const char* panel : {"PanelShop", "PanelPause"})
    EXPECT_FALSE(dumps[0]["ui"].contains(panel) && dumps[0]["ui"][panel]["active"].get<bool>()) << panel;
  EXPECT_EQ(dumps[1]["board"]["firsFloor"].size(), 1u);
}

TEST_F(ShopSceneTest, AShopReopenedWithinTheCloseDelayStaysOpen) {
  // With no controller alive the shop counts as closed, so the flag is not read through a null
  // pointer.
  const auto isOpen = [] { return ShopController::Instance && ShopController::Instance->isOpenShop; };
  bool justAfterClose = false, afterReopening = false;
  RunWith([&](ScenarioRunner& runner) {
    // The 0.1 seconds must stay below the close delay, so that the reopening comes while the close
    // is still pending.
    std::istringstream close(Open() + "tap CloseShopBtn\nwait 0.1\n");
    EXPECT_EQ(runner.Run(close), 0) << err_.str();
    justAfterClose = isOpen();
    // Half a second is longer than the close delay, as the plain close at the end of this test
    // proves. A close left pending would have cleared the flag by then.
    std::istringstream reopen("tap CoinCounter\nwait 0.5\n");
    EXPECT_EQ(runner.Run(reopen), 0) << err_.str();
    afterReopening = isOpen();
    return 0;
  });
  EXPECT_TRUE(justAfterClose) << "still marked open just after the close";
  EXPECT_TRUE(afterReopening) << "the close pending at the reopening is cancelled";

  FreshDataFolder();
  bool closed = true;
  // The flag is read in the callback, while the game is still alive, and the second script is
  // empty because nothing more has to be played.
  ASSERT_EQ(RunSteps(Open() + "tap CloseShopBtn\nwait 0.5\n", [&] { closed = !isOpen(); }, ""), 0);
  EXPECT_TRUE(closed) << "a close with no reopening ends the open state";
}

}  // namespace
}  // namespace sky
