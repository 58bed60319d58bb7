/*
 * Checks the table that says what each weapon upgrade costs. A small content folder with three
 * weapons, a table and a game config is written and loaded, and a new in-game context supplies the
 * inventory. The table is then asked for a weapon's maximum level and for its next step, which
 * depends on the level the inventory holds. A last test leaves the fixture aside and walks the
 * shipped table to check that its entries can be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/inventory/UserInventoryController.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "units/weapons/WeaponConfig.h"

namespace {

using MainProject::CurrencyType;
using MainProject::InGameContext;
using MainProject::UpgradeLevel;
using MainProject::UpgradesConfig;
using MainProject::WeaponPart::WeaponConfig;

// The bat takes two upgrades; the pistol's row comes twice (the first counts); the axe has no row.
class FrameUpgradesConfig : public Testing::TestWorld {
protected:
    // The files must exist before anything is loaded, since the config and the table refer to the
    // weapons by path. A failed ASSERT in here keeps the test body from running, so the tests can
    // use the table without checking it.
    void SetUp() override {
        TestWorld::SetUp();
        for (const char* name : {"Bat", "Pistol", "Axe"}) {
            content.Write(std::string("weapons/") + name, R"({"type": "WeaponHandsConfig"})");
        }
        // Entry 0 of Levels is the step from level 0 to 1, entry 1 the step from 1 to 2. Bat's
        // first step leaves out RequireBlacksmith to show the default. Pistol's second row is
        // empty, so if it were the one that counted, the maximum would be 0 instead of 1.
        content.Write("economy/Upgrades", R"({"type": "UpgradesConfig", "Upgrades": [
            {"Weapon": "weapons/Bat", "Levels": [
                {"CurrencyType": 0, "CurrencyCount": 50},
                {"RequireBlacksmith": false, "CurrencyType": 3, "CurrencyCount": 10}]},
            {"Weapon": "weapons/Pistol", "Levels": [{"CurrencyType": 1, "CurrencyCount": 5}]},
            {"Weapon": "weapons/Pistol", "Levels": []}]})");
        content.Write("resources/GameConfig", R"({"type": "GameConfig",
            "AllUnitWeapons": ["weapons/Bat", "weapons/Pistol", "weapons/Axe"]})");
        ASSERT_NE(LevelTesting::UseGameConfig(), nullptr);
        table = Engine::AssetDatabase::Load<UpgradesConfig>("economy/Upgrades");
        ASSERT_NE(table, nullptr);
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    // Asks the asset database on every call; the tests rely on getting the very weapon that the
    // table's rows refer to.
    static const WeaponConfig* Weapon(const std::string& name) {
        return Engine::AssetDatabase::Load<WeaponConfig>("weapons/" + name);
    }

    // Needs a current context, so it must not be called after a test has reset it.
    static MainProject::UserInventoryController& Inventory() {
        return *InGameContext::Current->InventoryController();
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    const UpgradesConfig* table = nullptr;
};

TEST_F(FrameUpgradesConfig, TheLengthOfTheFirstRowIsTheMaximumLevel) {
    EXPECT_EQ(table->GetMaxLevelOfWeapon(Weapon("Bat")), 2);
    EXPECT_EQ(table->GetMaxLevelOfWeapon(Weapon("Pistol")), 1);
    // No row and no weapon both mean no upgrades, with no error to handle.
    EXPECT_EQ(table->GetMaxLevelOfWeapon(Weapon("Axe")), 0);
    EXPECT_EQ(table->GetMaxLevelOfWeapon(nullptr), 0);
}

TEST_F(FrameUpgradesConfig, TheNextStepFollowsTheInventoryLevelUntilFullyUpgraded) {
    // Must come first: raising a level works for owned weapons only.
    Inventory().AddWeapon(Weapon("Bat"));

    const UpgradeLevel* first = table->GetUpgradeInfoOfWeapon(Weapon("Bat"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->RequireBlacksmith);  // the default
    EXPECT_EQ(first->CurrencyType, CurrencyType::Money);
    EXPECT_EQ(first->CurrencyCount, 50);

    // Level 1 now selects entry 1, the metal step. The next increase reaches level 2, the length
    // of the row, so no entry is left and the answer is null.
    Inventory().IncreaseLevelWeapon(Weapon("Bat"));
    const UpgradeLevel* second = table->GetUpgradeInfoOfWeapon(Weapon("Bat"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->RequireBlacksmith);
    EXPECT_EQ(second->CurrencyType, CurrencyType::Metal);

    Inventory().IncreaseLevelWeapon(Weapon("Bat"));
    EXPECT_EQ(table->GetUpgradeInfoOfWeapon(Weapon("Bat")), nullptr);
}

TEST_F(FrameUpgradesConfig, AWeaponNotOwnedOrWithoutARowAsksForItsFirstStepOrNothing) {
    // Not owned reads as level 0, so the first step is offered.
    const UpgradeLevel* pistol = table->GetUpgradeInfoOfWeapon(Weapon("Pistol"));
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->CurrencyType, CurrencyType::Scrap);
    EXPECT_EQ(table->GetUpgradeInfoOfWeapon(Weapon("Axe")), nullptr);

    // Without a context there is no inventory to ask; the level again counts as 0 and the very
    // same entry comes back.
    InGameContext::Current.reset();
    EXPECT_EQ(table->GetUpgradeInfoOfWeapon(Weapon("Pistol")), pistol);
}

// The shipped tables: they load cleanly, every upgraded weapon is one the game lists (so it can be
// stored and found again), and every step has a price.
TEST(FrameUpgradesConfigContent, TheShippedTableUpgradesListedWeaponsForAPrice) {
    // Emptied first, so that the check at the end sees just the log lines of this load.
    Engine::Log::ClearCapture();
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    // Other tests load assets under the same names from their own folders; without this the load
    // could return one of those.
    Engine::AssetDatabase::Clear();
    const auto* config = Engine::Resources::Load<GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr);
    const UpgradesConfig* shipped = config->UpgradesConfig;
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->Upgrades.empty());
    for (const auto& row : shipped->Upgrades) {
        // An ASSERT, because the messages below read the weapon's name.
        ASSERT_NE(row.Weapon, nullptr);
        EXPECT_THAT(config->AllUnitWeapons, ::testing::Contains(row.Weapon)) << row.Weapon->Name();
        EXPECT_FALSE(row.Levels.empty()) << row.Weapon->Name();
        for (const UpgradeLevel& level : row.Levels) {
            EXPECT_GT(level.CurrencyCount, 0) << row.Weapon->Name();
            EXPECT_NE(level.CurrencyType, CurrencyType::None) << row.Weapon->Name();
        }
    }
    EXPECT_TRUE(Engine::Log::Captured().empty());
    // Drops the shipped assets so that later tests load their own.
    Engine::AssetDatabase::Clear();
}

}  // namespace
