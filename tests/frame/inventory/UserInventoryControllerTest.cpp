/*
 * Checks how the player's weapons are kept in the settings store and read back. A controller reads
 * the store when it is made: a count, then a name and a level for each slot below it. Adding a new
 * weapon or raising a level writes the list back. The tests therefore fill the store first, make a
 * controller, and compare its list, the log and the stored keys; some wipe the store in between to
 * see whether a call writes at all. Weapons are matched by name against those the game config
 * lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frame/inventory/UserInventoryController.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "units/weapons/WeaponConfig.h"

namespace {

using Engine::SettingsStore;
using MainProject::UserInventoryController;
using MainProject::WeaponPart::WeaponConfig;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Owned = std::pair<std::string, int>;  // weapon name, level

// The game knows three weapons; "Knife" is a weapon asset it does not list.
class FrameUserInventory : public Testing::TestWorld {
protected:
    // All four weapons exist as assets, so a refused Knife is refused because the config doesn't
    // list it and not because its file is absent.
    void SetUp() override {
        TestWorld::SetUp();
        for (const char* name : {"Bat", "Pistol", "Axe", "Knife"}) {
            content.Write(std::string("weapons/") + name, R"({"type": "WeaponHandsConfig"})");
        }
        content.Write("resources/GameConfig", R"({"type": "GameConfig",
            "AllUnitWeapons": ["weapons/Bat", "weapons/Pistol", "weapons/Axe"]})");
        ASSERT_NE(LevelTesting::UseGameConfig(), nullptr);
    }

    static const WeaponConfig* Weapon(const std::string& name) {
        return Engine::AssetDatabase::Load<WeaponConfig>("weapons/" + name);
    }

    // Writes the keys as literal text instead of asking the controller for them, so the tests also
    // hold the stored format in place. The count is independent of the slots given: slots left out
    // get no keys, and slots may lie at or beyond the count.
    static void Store(int count, const std::vector<std::pair<int, Owned>>& slots) {
        SettingsStore::SetInt("wpnskntck", count);
        for (const auto& [slot, weapon] : slots) {
            SettingsStore::SetString("wnssvksd" + std::to_string(slot), weapon.first);
            SettingsStore::SetInt("wnslvlvsd" + std::to_string(slot), weapon.second);
        }
    }

    // Keeps the order of the list, so comparisons check order as well as content.
    static std::vector<Owned> Owns(const UserInventoryController& inventory) {
        std::vector<Owned> owned;
        for (const auto& info : inventory.ActiveWeapons) {
            owned.emplace_back(info.WeaponConfig->Name(), info.Level);
        }
        return owned;
    }

    // Reads slots whether or not the count covers them. A level that isn't stored shows as -1,
    // which tells it from a stored 0.
    static std::vector<Owned> StoredSlots(int slots) {
        std::vector<Owned> stored;
        for (int slot = 0; slot < slots; ++slot) {
            stored.emplace_back(SettingsStore::GetString(UserInventoryController::GetWeaponNameKey(slot)),
                                SettingsStore::GetInt(UserInventoryController::GetWeaponLevelKey(slot), -1));
        }
        return stored;
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
};

TEST_F(FrameUserInventory, NothingStoredIsAnEmptyListWithoutALogLine) {
    UserInventoryController inventory;

    EXPECT_THAT(inventory.ActiveWeapons, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// The keys are what saved games are found by: with other keys, weapons stored earlier would no
// longer be read.
TEST_F(FrameUserInventory, TheSlotKeysCarryTheSlotNumber) {
    EXPECT_EQ(UserInventoryController::GetWeaponNameKey(0), "wnssvksd0");
    EXPECT_EQ(UserInventoryController::GetWeaponLevelKey(12), "wnslvlvsd12");
}

TEST_F(FrameUserInventory, EmptySlotsAreSkippedAndTheNextSaveClosesTheGap) {
    // Slot 1 has no keys although the count of 3 covers it.
    Store(3, {{0, {"Bat", 2}}, {2, {"Pistol", 1}}});

    UserInventoryController inventory;
    ASSERT_THAT(Owns(inventory), ElementsAre(Owned{"Bat", 2}, Owned{"Pistol", 1}));
    inventory.Save();

    EXPECT_EQ(SettingsStore::GetInt("wpnskntck"), 2);
    // The save moves Pistol from slot 2 to slot 1 and lowers the count to 2. The old keys of slot
    // 2 stay behind, which does no harm because reading stops at the count.
    EXPECT_THAT(StoredSlots(3), ElementsAre(Owned{"Bat", 2}, Owned{"Pistol", 1}, Owned{"Pistol", 1}));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FrameUserInventory, UnknownAndRepeatedNamesAreLoggedAndDropped) {
    // In slot order: Axe is taken at level 1, Knife isn't listed, the second Axe is dropped along
    // with its level 3, and "bat" fails because names are compared with case.
    Store(4, {{0, {"Axe", 1}}, {1, {"Knife", 0}}, {2, {"Axe", 3}}, {3, {"bat", 0}}});

    UserInventoryController inventory;

    EXPECT_THAT(Owns(inventory), ElementsAre(Owned{"Axe", 1}));
    EXPECT_THAT(Errors(), ElementsAre("Didn't find weapon! Knife", "Already has weapon weapon = Axe",
                                      "Didn't find weapon! bat"));
    EXPECT_EQ(SettingsStore::GetString("wnssvksd1"), "Knife");  // kept until a save rewrites the slots
}

TEST_F(FrameUserInventory, NegativeStoredNumbersReadAsZero) {
    Store(2, {{0, {"Bat", -4}}, {1, {"Axe", 0}}});
    EXPECT_THAT(Owns(UserInventoryController()), ElementsAre(Owned{"Bat", 0}, Owned{"Axe", 0}));

    // Both slots are still stored, but a negative count covers none of them.
    SettingsStore::SetInt("wpnskntck", -3);
    EXPECT_THAT(UserInventoryController().ActiveWeapons, IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

// The store holds the slots; the count only says where reading stops. A huge count must cost what
// the store holds, and read exactly what a walk over every slot below it would.
TEST_F(FrameUserInventory, OnlyStoredSlotsBelowTheCountAreReadInSlotOrder) {
    // One count with the weapons and log lines it must lead to; the stored slots are the same for
    // every case.
    struct Case {
        int count;
        std::vector<Owned> owned;
        std::vector<std::string> errors;
    };
    // A count of 10 covers slots 0 to 9. With 11, slot 10 is read too, and its Bat repeats the one
    // from slot 0. The largest int also takes in slot 1000000 with the Pistol.
    const Case cases[] = {
        {10, {{"Bat", 1}, {"Axe", 3}}, {}},
        {11, {{"Bat", 1}, {"Axe", 3}}, {"Already has weapon weapon = Bat"}},
        {std::numeric_limits<int>::max(),
         {{"Bat", 1}, {"Axe", 3}, {"Pistol", 2}},
         {"Already has weapon weapon = Bat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Keys from the preceding case would otherwise still be there.
        SettingsStore::DeleteAll();
        // Slot 10 sorts before slot 9 by bytes; slot 1000000 lies far past every weapon asset.
        Store(c.count, {{0, {"Bat", 1}}, {9, {"Axe", 3}}, {10, {"Bat", 0}}, {1000000, {"Pistol", 2}}});
        // Keys that no slot number spells are not slots.
        SettingsStore::SetString("wnssvksd01", "Knife");
        // Knife isn't listed, so reading any of these keys as a slot would add a log line and fail
        // the comparison below.
        SettingsStore::SetString("wnssvksd-1", "Knife");
        SettingsStore::SetString("wnssvksd5x", "Knife");
        SettingsStore::SetInt("wnssvksd3", 7);  // a name of the wrong kind reads as empty
        // Clears what the preceding case logged, so the expected errors are those of this one
        // constructor.
        Engine::Log::ClearCapture();

        UserInventoryController inventory;

        EXPECT_THAT(Owns(inventory), ElementsAreArray(c.owned));
        EXPECT_THAT(Errors(), ElementsAreArray(c.errors));
    }
}

TEST_F(FrameUserInventory, WithoutTheGameConfigEveryStoredNameIsUnknown) {
    Store(1, {{0, {"Bat", 0}}});
    // Taken away after SetUp and before the controller is made, since the names are looked up in
    // the constructor.
    Game::GameConfig = nullptr;

    EXPECT_THAT(UserInventoryController().ActiveWeapons, IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("Didn't find weapon! Bat"));
}

TEST_F(FrameUserInventory, ANewWeaponIsStoredBeforeItIsAnnounced) {
    UserInventoryController inventory;
    std::vector<std::string> announced;
    // Reads the store from inside the announcement, which proves that the save has already
    // happened when listeners hear of the weapon.
    inventory.OnWeaponObtained.Subscribe(this, [&](const WeaponConfig* weapon) {
        announced.push_back(weapon->Name() + " stored " + std::to_string(SettingsStore::GetInt("wpnskntck")) +
                            " " + SettingsStore::GetString("wnssvksd1") + " " +
                            std::to_string(SettingsStore::GetInt("wnslvlvsd1", -1)));
    });

    inventory.AddWeapon(Weapon("Bat"));
    inventory.AddWeapon(Weapon("Pistol"));

    // Both announcements report slot 1. When Bat arrives it goes to slot 0, so slot 1 has no name
    // and its level reads -1; Pistol then fills it at level 0.
    EXPECT_THAT(announced, ElementsAre("Bat stored 1  -1", "Pistol stored 2 Pistol 0"));
    EXPECT_THAT(Owns(inventory), ElementsAre(Owned{"Bat", 0}, Owned{"Pistol", 0}));
}

TEST_F(FrameUserInventory, AnOwnedWeaponOfferedAgainIsAnnouncedWithoutAStoreWrite) {
    Store(1, {{0, {"Axe", 2}}});
    UserInventoryController inventory;
    int announced = 0;
    inventory.OnWeaponObtained.Subscribe(this, [&](const WeaponConfig*) { ++announced; });
    // The controller has read its list by now, so a key found afterwards can only have been
    // written by AddWeapon.
    SettingsStore::DeleteAll();

    inventory.AddWeapon(Weapon("Axe"));

    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(SettingsStore::HasKey("wpnskntck"));
    EXPECT_THAT(Owns(inventory), ElementsAre(Owned{"Axe", 2}));
}

TEST_F(FrameUserInventory, UpgradingRaisesTheLevelOfOwnedWeaponsOnly) {
    Store(1, {{0, {"Pistol", 1}}});
    UserInventoryController inventory;
    // The same trick as above: with the store wiped, a refused upgrade must leave it empty, while
    // a granted one writes the slot again.
    SettingsStore::DeleteAll();

    EXPECT_FALSE(inventory.IncreaseLevelWeapon(Weapon("Bat")));
    EXPECT_FALSE(SettingsStore::HasKey("wpnskntck"));

    EXPECT_TRUE(inventory.IncreaseLevelWeapon(Weapon("Pistol")));
    EXPECT_EQ(inventory.GetLevelOfWeapon(Weapon("Pistol")), 2);
    // A weapon that isn't owned reads as level 0, just like an owned one without upgrades;
    // HasWeapon tells them apart.
    EXPECT_EQ(inventory.GetLevelOfWeapon(Weapon("Bat")), 0);
    EXPECT_EQ(SettingsStore::GetInt("wnslvlvsd0", -1), 2);
}

TEST_F(FrameUserInventory, TheListComesBackAfterARestartInTheOrderItWasObtained) {
    {
        // No Save is called here: each change has to store itself for the list to survive the
        // restart.
        UserInventoryController inventory;
        inventory.AddWeapon(Weapon("Axe"));
        inventory.AddWeapon(Weapon("Bat"));
        inventory.IncreaseLevelWeapon(Weapon("Bat"));
        inventory.IncreaseLevelWeapon(Weapon("Bat"));
    }
    LevelTesting::TemporarySettings::Restart();

    UserInventoryController again;

    EXPECT_THAT(Owns(again), ElementsAre(Owned{"Axe", 0}, Owned{"Bat", 2}));
    EXPECT_TRUE(again.HasWeapon(Weapon("Bat")));
    EXPECT_FALSE(again.HasWeapon(Weapon("Pistol")));
}

TEST_F(FrameUserInventory, ANullWeaponIsRefused) {
    UserInventoryController inventory;
    int announced = 0;
    inventory.OnWeaponObtained.Subscribe(this, [&](const WeaponConfig*) { ++announced; });

    // Refused before anything happens: one log line, but no entry, no announcement and no write.
    inventory.AddWeapon(nullptr);

    EXPECT_EQ(announced, 0);
    EXPECT_THAT(inventory.ActiveWeapons, IsEmpty());
    EXPECT_FALSE(SettingsStore::HasKey("wpnskntck"));
    EXPECT_THAT(Errors(), ElementsAre("Can't add null weapon!"));
}

}  // namespace
