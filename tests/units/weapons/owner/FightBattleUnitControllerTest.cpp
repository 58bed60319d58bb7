/*
 * Moves one tagged unit along a line and checks when the fighter enters and leaves battle, both by
 * its state and by the change events it raises. The fighter comes from a template, so its target
 * tags pass through asset loading. Each move needs a world step before the state is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/tags/ObjectTag.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ContentFolder.h"
#include "units/weapons/WeaponTestWorld.h"
#include "units/weapons/owner/FightBattleUnitController.h"

namespace WeaponTesting {
namespace {

using MainProject::WeaponPart::FightBattleUnitController;

class FightBattleUnitControllerTest : public WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        // Written first because the fighter's template refers to the tag by its path.
        content.Write("tags/Bandit", R"({"type": "ObjectTag"})");
        content.Write("templates/Fighter", R"({"type": "Template", "root": {"name": "Fighter", "components": [
            {"type": "FightBattleUnitController", "targets": ["tags/Bandit"]}]}})");
        tag = Engine::AssetDatabase::Load<MainProject::ObjectTag>("tags/Bandit");
        fight = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Fighter"), {})
                    .GetComponent<FightBattleUnitController>();
        fight->OnBattleStateChanged.Subscribe(this, [this](bool state) { changes.push_back(state); });
    }

    void TearDown() override {
        // The handler writes to this fixture's `changes`, so it is removed before the base class
        // tears the world down.
        fight->OnBattleStateChanged.UnsubscribeAll(this);
        WeaponTestWorld::TearDown();
    }

    Testing::ContentFolder content;
    const MainProject::ObjectTag* tag = nullptr;
    FightBattleUnitController* fight = nullptr;
    std::vector<bool> changes;
};

TEST_F(FightBattleUnitControllerTest, ABattleStartsBelowTwentyFiveAndEndsAboveThirtyFive) {
    TeamUnit& bandit = PlaceUnit({6, 0, 0}, &bandits);
    MainProject::InGameContext::Current->Container->AddTag(&bandit, tag);
    struct Row {
        float x;  // distance along x; squared: 36, 30, 24, 30, 36
        bool onBattle;
    };
    // At 30 the result depends on the past: no battle when coming from 36, still in battle when
    // coming from 24.
    const Row rows[] = {{6, false}, {5.4772f, false}, {4.899f, true}, {5.4772f, true}, {6, false}};
    for (const Row& row : rows) {
        Move(bandit, {row.x, 0, 0});
        Step();
        EXPECT_EQ(fight->OnBattle(), row.onBattle) << row.x * row.x;
    }
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    Move(bandit, {1, 0, 0});
    Step();
    // The unit stays at distance 1, so only its availability can end this battle.
    bandit.available = false;
    Step();
    EXPECT_FALSE(fight->OnBattle()) << "no target unit left ends the battle";
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace WeaponTesting
