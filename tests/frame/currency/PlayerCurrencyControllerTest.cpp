/*
 * Player currency counts are followed from their starting values through changes to the settings
 * store and the run report. The fixture writes a currency table and makes it part of the current
 * game config, and each controller made afterwards starts from the stored count or, failing that,
 * from the table. AddCurrency keeps the result between zero and the int maximum, saves it and
 * raises an event, which the fixture collects in one list. Anything a controller should find, such
 * as a stored count or a missing config, must be set before it is made. The last test leaves the
 * fixture and reads the shipped table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "frame/Game.h"
#include "frame/currency/CurrencyReport.h"
#include "frame/currency/PlayerCurrency.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"

namespace {

using Engine::SettingsStore;
using MainProject::CurrencyType;
using MainProject::MoneyChangeReason;
using MainProject::PlayerCurrency;
using MainProject::PlayerCurrencyConfig;
using MainProject::PlayerCurrencyController;
using ::testing::ElementsAre;

using Change = std::tuple<CurrencyType, int, MoneyChangeReason>;

// Money starts at 100 and wood at 7; scrap and metal have no row.
class FramePlayerCurrency : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Coin", R"({"type": "Template", "root": {"name": "Coin"}})");
        content.Write("templates/Log", R"({"type": "Template", "root": {"name": "Log"}})");
        // Type 0 is money and type 2 is wood. Wood has a second row with 99 to show that a later
        // duplicate is ignored, and money has no visual of its own, so it falls back to the
        // default template.
        content.Write("economy/Currencies", R"({"type": "PlayerCurrencyConfig",
            "defaultCurrencyTemplate": "templates/Coin",
            "currencies": [
                {"CurrencyType": 0, "DefaultCurrencyCount": 100},
                {"CurrencyType": 2, "DefaultCurrencyCount": 7, "CurrencyVisualTemplate": "templates/Log"},
                {"CurrencyType": 2, "DefaultCurrencyCount": 99}]})");
        content.Write("resources/GameConfig",
                      R"({"type": "GameConfig", "CurrencyConfig": "economy/Currencies"})");
        // UseGameConfig also sets the global config that the controllers read. A fatal failure in
        // SetUp keeps the test body from running, so no test goes on without its table.
        ASSERT_NE(LevelTesting::UseGameConfig(), nullptr);
    }

    // Subscribes after construction, so the list holds only changes made later and not the loading
    // of the starting counts.
    std::unique_ptr<PlayerCurrencyController> MakeController() {
        auto controller = std::make_unique<PlayerCurrencyController>();
        controller->OnCurrencyCountChanged.Subscribe(
            this, [this](CurrencyType currency, int amount, MoneyChangeReason reason) {
                changes.emplace_back(currency, amount, reason);
            });
        return controller;
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    std::vector<Change> changes;
};

TEST_F(FramePlayerCurrency, FirstRunCountsComeFromTheTableAndNothingIsStoredYet) {
    auto controller = MakeController();

    EXPECT_EQ(controller->GetCount(CurrencyType::Money), 100);
    EXPECT_EQ(controller->GetCount(CurrencyType::Wood), 7);  // the first row of a currency counts
    EXPECT_EQ(controller->GetCount(CurrencyType::Scrap), 0);
    EXPECT_EQ(controller->GetCount(CurrencyType::Metal), 0);
    // The four currencies plus None, which has an entry of its own.
    EXPECT_EQ(controller->Currencies().size(), 5u);
    EXPECT_EQ(controller->Currencies().count(CurrencyType::None), 1u);
    // Table counts stay out of the store until a currency changes, so a player who never changed a
    // currency still gets its count from the table.
    EXPECT_FALSE(SettingsStore::HasKey("PP_Money"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FramePlayerCurrency, AChangeIsSavedAtOnceAndReportedWithItsReason) {
    auto controller = MakeController();

    // Spending is a negative amount through the same method: 100 - 30 leaves 70.
    controller->AddCurrency(CurrencyType::Money, -30, MoneyChangeReason::NoN);
    controller->AddCurrency(CurrencyType::Metal, 12, MoneyChangeReason::PickUp);

    // After the reload only saved values are left. The fallback of -1 tells a missing key apart
    // from a stored zero.
    LevelTesting::TemporarySettings::Restart();
    EXPECT_EQ(SettingsStore::GetInt("PP_Money", -1), 70);
    EXPECT_EQ(SettingsStore::GetInt("PP_Metal", -1), 12);
    // A new controller takes the stored 70 and not the table's 100, so a stored count has
    // priority.
    EXPECT_EQ(PlayerCurrencyController().GetCount(CurrencyType::Money), 70);
    EXPECT_THAT(changes, ElementsAre(Change{CurrencyType::Money, -30, MoneyChangeReason::NoN},
                                     Change{CurrencyType::Metal, 12, MoneyChangeReason::PickUp}));
}

TEST_F(FramePlayerCurrency, SpendingMoreThanTheCountStopsAtZeroAndReportsTheAmountAskedFor) {
    SettingsStore::SetInt("PP_Scrap", 30);
    auto controller = MakeController();

    // 30 - 50 would be -20, so the count becomes 0, and the 4 added next starts from there.
    // Listeners are told -50, not the 30 that were actually taken, so the reported amounts cannot
    // simply be added up to get the count.
    controller->AddCurrency(CurrencyType::Scrap, -50, MoneyChangeReason::PickUp);
    controller->AddCurrency(CurrencyType::Scrap, 4, MoneyChangeReason::FinishGame);

    EXPECT_EQ(controller->GetCount(CurrencyType::Scrap), 4);
    EXPECT_THAT(changes, ElementsAre(Change{CurrencyType::Scrap, -50, MoneyChangeReason::PickUp},
                                     Change{CurrencyType::Scrap, 4, MoneyChangeReason::FinishGame}));
}

TEST_F(FramePlayerCurrency, AStoredNegativeCountGoesToZeroWithTheNextChange) {
    SettingsStore::SetInt("PP_Wood", -8);
    auto controller = MakeController();

    // The sum is limited, not the stored value beforehand: -8 + 3 is -5, which becomes 0. Raising
    // -8 to zero first would have given 3.
    controller->AddCurrency(CurrencyType::Wood, 3, MoneyChangeReason::NoN);

    EXPECT_EQ(controller->GetCount(CurrencyType::Wood), 0);
    EXPECT_EQ(SettingsStore::GetInt("PP_Wood", -1), 0);
}

TEST_F(FramePlayerCurrency, AZeroAmountNeitherStoresNorReports) {
    auto controller = MakeController();

    controller->AddCurrency(CurrencyType::Wood, 0, MoneyChangeReason::PickUp);

    // Wood has a table count of 7 but still no key, so a zero amount does not write the starting
    // count either.
    EXPECT_FALSE(SettingsStore::HasKey("PP_Wood"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(FramePlayerCurrency, AHugeGainStopsAtTheTopOfTheRange) {
    auto controller = MakeController();

    // 100 + 2147483600 is 53 above the int maximum, so a plain int addition would overflow. The
    // count stops at 2147483647.
    controller->AddCurrency(CurrencyType::Money, 2147483600, MoneyChangeReason::PickUp);

    EXPECT_EQ(controller->GetCount(CurrencyType::Money), 2147483647);
}

// The keys are spelled out because saved progress is found by them: a changed key would make an
// existing player's count look missing.
TEST_F(FramePlayerCurrency, EveryCurrencyHasItsOwnKey) {
    const std::vector<std::pair<CurrencyType, std::string>> keys = {{CurrencyType::None, "PP_None"},
                                                                    {CurrencyType::Money, "PP_Money"},
                                                                    {CurrencyType::Scrap, "PP_Scrap"},
                                                                    {CurrencyType::Wood, "PP_Wood"},
                                                                    {CurrencyType::Metal, "PP_Metal"}};
    auto controller = MakeController();
    for (const auto& [currency, key] : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerCurrency::GetPrefsKey(currency), key);
        controller->AddCurrency(currency, 5, MoneyChangeReason::NoN);
        // Shows that AddCurrency saves under the same key that GetPrefsKey returns, for None as
        // well.
        EXPECT_TRUE(SettingsStore::HasKey(key));
    }
}

TEST_F(FramePlayerCurrency, TheRunReportListsEveryCurrencyByName) {
    // No controller has been given to Game yet, and the section is then an empty object and not an
    // error.
    EXPECT_EQ(MainProject::CurrenciesReportSection(), Engine::Json::object());

    Game::CurrencyController = MakeController();
    Game::CurrencyController->AddCurrency(CurrencyType::Metal, 3, MoneyChangeReason::NoN);

    // Scrap is listed although its count is 0, while None is left out even though the controller
    // holds an entry for it.
    EXPECT_EQ(MainProject::CurrenciesReportSection(),
              (Engine::Json{{"Money", 100}, {"Scrap", 0}, {"Wood", 7}, {"Metal", 3}}));
}

TEST_F(FramePlayerCurrency, TheTableGivesTheOwnVisualElseTheDefaultOne) {
    const auto* table = Engine::AssetDatabase::Load<PlayerCurrencyConfig>("economy/Currencies");
    const auto* coin = Engine::AssetDatabase::Load<Engine::Template>("templates/Coin");
    const auto* log = Engine::AssetDatabase::Load<Engine::Template>("templates/Log");
    ASSERT_NE(table, nullptr);

    EXPECT_EQ(table->GetCurrencyVisualTemplate(CurrencyType::Wood), log);
    EXPECT_EQ(table->GetCurrencyVisualTemplate(CurrencyType::Money), coin);  // a row without a visual
    EXPECT_EQ(table->GetCurrencyVisualTemplate(CurrencyType::Scrap), coin);  // no row
    // A missing row gives null here, whereas the visual lookup above hides the difference behind
    // the default template. Callers that need the row itself have to check for null.
    EXPECT_EQ(table->GetCurrencyInfo(CurrencyType::Scrap), nullptr);
    EXPECT_EQ(table->GetDefaultCurrencyCount(CurrencyType::Metal), 0);
}

TEST_F(FramePlayerCurrency, WithoutACurrencyTableEveryCountStartsAtZero) {
    // Cleared before the controller is made. Money then starts at 0 and not at the table's 100,
    // and no error is logged.
    Game::GameConfig = nullptr;
    auto controller = MakeController();

    EXPECT_EQ(controller->GetCount(CurrencyType::Money), 0);
    EXPECT_TRUE(Errors().empty());
}

// The shipped table: it loads cleanly and gives every currency a row.
TEST(FramePlayerCurrencyContent, TheShippedTableHasARowForEveryCurrency) {
    // There is no fixture here, so the test prepares its own state: the log is emptied so that the
    // last check sees only this load, and the asset cache is cleared so that assets loaded earlier
    // are not reused under the new content root.
    Engine::Log::ClearCapture();
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    Engine::AssetDatabase::Clear();
    const auto* table = Engine::AssetDatabase::Load<PlayerCurrencyConfig>("economy/PlayerCurrencyConfig");
    ASSERT_NE(table, nullptr);
    // None is not in the list, so the shipped table is not required to have a row for it.
    for (CurrencyType currency :
         {CurrencyType::Money, CurrencyType::Scrap, CurrencyType::Wood, CurrencyType::Metal}) {
        EXPECT_NE(table->GetCurrencyInfo(currency), nullptr) << MainProject::CurrencyTypeName(currency);
    }
    EXPECT_TRUE(Engine::Log::Captured().empty());
}

}  // namespace
