/*
 * Runs a two-stage script in a test world and checks when an action on stage 2 lets that stage end
 * as weapons enter the player's inventory. The fixture writes two weapon assets, builds the script
 * around the action under test and loads the weapons. Each case then completes stage 1 and adds
 * weapons through the current context's inventory controller. The results are read with no frame
 * in between, so the stage has to react within the AddWeapon or Die call itself.
 */
#include <gmock/gmock.h>

#include "frame/inventory/UserInventoryController.h"
#include "platform/data/AssetDatabase.h"
#include "support/ScriptWorld.h"
#include "units/weapons/WeaponConfig.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::WeaponPart::WeaponConfig;

class NarrativeStageOnWeaponObtainedTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        content.Write("weapons/Bat", R"({"type": "WeaponMeleeConfig"})");
        content.Write("weapons/Knife", R"({"type": "WeaponMeleeConfig"})");
    }

    /// Stage 2 of two carries the action.
    void BuildWith(Json action) {
        Build(2, {}, {Json(), StageObject(2, 2, {}, "NarrativeStageInGame", Json::array({action}))},
              {EnemiesObject(2)});
        // Loaded after the last content write, which drops what was loaded before.
        bat = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Bat");
        knife = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Knife");
        ASSERT_NE(bat, nullptr);
        Step();
    }

    void EnterStageTwo() {
        // The frame after the completion gives stage 2 time to start before a test touches the
        // inventory.
        Stage(1).CompleteStage();
        Step();
    }

    MainProject::UserInventoryController& Inventory() {
        return *MainProject::InGameContext::Current->InventoryController();
    }

    const WeaponConfig* bat = nullptr;
    const WeaponConfig* knife = nullptr;
};

TEST_F(NarrativeStageOnWeaponObtainedTest, OnlyTheWeaponAddedDuringTheStageCounts) {
    struct Case {
        const char* name;
        bool ownedBefore;
        bool addedAgain;
        bool completes;
    } cases[] = {
        {"picked up during the stage", false, true, true},
        {"owned before, not added again", true, false, false},
        {"owned before and added again", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first tears that world down and
        // builds its own. Weapons added in one case therefore cannot count in the next.
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageOnWeaponObtained"}, {"config", "weapons/Bat"}});
        if (c.ownedBefore) {
            // This happens while stage 1 is still running, so owning the bat must not end stage 2
            // by itself.
            Inventory().AddWeapon(bat);
        }
        EnterStageTwo();
        ASSERT_EQ(CurrentName(), "S2");
        Inventory().AddWeapon(knife);
        EXPECT_FALSE(Stage(2).IsEnded()) << "another weapon";
        if (c.addedAgain) {
            Inventory().AddWeapon(bat);
        }
        EXPECT_EQ(Stage(2).IsEnded(), c.completes);
        EXPECT_THAT(Errors(), ::testing::IsEmpty());
    }
}

TEST_F(NarrativeStageOnWeaponObtainedTest, WithEnemiesTheStageNeedsBothTheWeaponAndTheLastDeath) {
    struct Case {
        const char* name;
        bool weaponFirst;
    } cases[] = {{"weapon, then the enemies", true}, {"enemies, then the weapon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageOnWeaponObtainedAndEnemiesKilled"},
                   {"config", "weapons/Bat"},
                   {"linkedEnemiesHelper", {{"enemiesParent", 200}}}});
        EnterStageTwo();
        if (c.weaponFirst) {
            Inventory().AddWeapon(bat);
        }
        Enemy(1).Die();
        Enemy(2).Die();
        // With the weapon first, the second death was the last thing missing. Otherwise both
        // enemies are dead and the stage still waits for the bat.
        EXPECT_EQ(Stage(2).IsEnded(), c.weaponFirst);
        if (!c.weaponFirst) {
            Inventory().AddWeapon(knife);
            EXPECT_FALSE(Stage(2).IsEnded());
            Inventory().AddWeapon(bat);
            EXPECT_TRUE(Stage(2).IsEnded());
        }
    }
}

}  // namespace
}  // namespace Testing
