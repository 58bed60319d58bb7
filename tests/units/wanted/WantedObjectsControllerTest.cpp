/*
 * Runs a wanted list in a small level whose tags, config and templates are written as JSON at
 * set-up. Set-up loads that content, instantiates the list, creates the game context and takes the
 * controller from it. The tests then register units, let frames pass or cause deaths, and compare
 * the list with the log that two event subscriptions fill. Time matters throughout: unseen time
 * moves in steps of 0.2 s, which is 12 frames, so the frame counts are chosen to fall on or
 * between those checks.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "citylife/cars/CarObject.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/control/UserUnitController.h"
#include "units/health/HealthExtensions.h"
#include "units/wanted/WantedObjectsController.h"

namespace {

using MainProject::CurrencyType;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::MoneyChangeReason;
using MainProject::ObjectTag;
using MainProject::ObjectTagExtensions;
using MainProject::WantedInfo;
using MainProject::WantedObjectsController;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitObject;
using ::testing::ElementsAre;

/// A level whose wanted list pursues with the "Police" tag and pays for killed "Thief" units.
class WantedObjectsControllerTest : public Testing::TestWorld {
protected:
    // The order matters: files are written before they are loaded, and the list is instantiated
    // before the context from which the controller is then read. The subscriptions come before the
    // first step, so the log misses no later addition or removal.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("tags/Wanted", R"({"type": "ObjectTag"})");
        content.Write("tags/Police", R"({"type": "ObjectTag"})");
        content.Write("tags/Thief", R"({"type": "ObjectTag"})");
        // Names the same asset that wantedTag loads below, so the HasTag checks ask about the tag
        // the controller gives out.
        content.Write("resources/GameConfig", R"({"type": "GameConfig", "WantedTag": "tags/Wanted"})");
        content.Write("templates/WantedList", R"({"type": "Template", "root": {"name": "WantedList",
            "components": [{"type": "WantedObjectsController", "pursuersTag": ["tags/Police"],
                            "rewardedTags": ["tags/Thief"]}]}})");
        WriteUnit("Citizen", "[]");
        WriteUnit("Police", R"(["tags/Police"])");
        WriteUnit("Thief", R"(["tags/Thief"])");
        Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        wantedTag = Engine::AssetDatabase::Load<ObjectTag>("tags/Wanted");
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/WantedList"));
        InGameContext::Current = std::make_unique<InGameContext>();
        wanted = InGameContext::Current->WantedObjectsController;
        ASSERT_NE(wanted, nullptr);
        wanted->OnWantedAdded.Subscribe(
            this, [this](const WantedInfo& info) { heard.push_back("added " + info.Name); });
        wanted->OnWantedRemoved.Subscribe(
            this, [this](const WantedInfo& info) { heard.push_back("removed " + info.Name); });
        Step();  // the list starts and hears deaths from now on
    }

    // The tags are pasted in as raw JSON, so the caller passes a whole array: "[]" for none, or a
    // bracketed list of quoted asset paths.
    void WriteUnit(const std::string& name, const std::string& aliveTags) {
        content.Write("templates/" + name, R"({"type": "Template", "root": {"name": ")" + name +
                                               R"(", "components": [{"type": "UnitObject", "aliveTags": )" +
                                               aliveTags +
                                               R"(}, {"type": "UnitHealth", "defaultMaxHealth": 10}]}})");
    }

    // The unit comes out of the object pool and is moved afterwards; without a position it stands
    // at the origin. The template must hold a UnitObject, because the result is dereferenced
    // unchecked.
    UnitObject& Spawn(const std::string& name, Engine::Vector3 position = {}) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/" + name);
        Engine::SceneObject* object = InGameContext::Current->ObjectsPool->Pop(source);
        object->GetTransform().SetPosition(position);
        return *object->GetComponent<UnitObject>();
    }

    // Goes through damage so that the death carries a killer, which the reward depends on. 1000
    // damage against a maximum health of 10 kills in one blow. Tests that need no killer call the
    // unit's own Kill with an empty proxy instead.
    static void Kill(UnitObject& victim, UnitObject& killer) {
        HealthExtensions::DoDamage(victim.Health(), 1000, killer.CurrentObjectProxy());
    }

    // Adding a half rounds to the nearest frame: 2.1 s may come out just under 126 as a float, and
    // plain truncation would then lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Testing::ContentFolder content;
    const ObjectTag* wantedTag = nullptr;
    WantedObjectsController* wanted = nullptr;
    std::vector<std::string> heard;
};

TEST_F(WantedObjectsControllerTest, AUnitIsListedOnceAndTaggedWanted) {
    UnitObject& unit = Spawn("Citizen");

    wanted->RegisterWanted(unit.CurrentUnitProxy());
    // Neither the duplicate nor the empty proxy after it may add an entry or raise an event.
    wanted->RegisterWanted(unit.CurrentUnitProxy());
    wanted->RegisterWanted(MainProject::UnitPart::UnitIdProxy());

    ASSERT_EQ(wanted->WantedObjects().size(), 1u);
    EXPECT_EQ(wanted->WantedObjects()[0].Name, "Citizen");
    EXPECT_TRUE(ObjectTagExtensions::HasTag(unit.CurrentUnitProxy(), wantedTag));
    EXPECT_THAT(heard, ElementsAre("added Citizen"));
}

TEST_F(WantedObjectsControllerTest, UnseenTimeGrowsEveryFifthOfASecondAndANewSightingRestartsIt) {
    UnitObject& unit = Spawn("Citizen");
    wanted->RegisterWanted(unit.CurrentUnitProxy());
    // Each pair is frames to advance and unseen time afterwards. The totals are 12, 23, 24 and 36
    // frames: at 23 the second check is still one frame away, so the value stays at 0.2, and frame
    // 24 brings 0.4.
    const std::vector<std::tuple<int, float>> steps = {{12, 0.2f}, {11, 0.2f}, {1, 0.4f}, {12, 0.6f}};
    for (const auto& [frames, unseen] : steps) {
        Step(frames);
        EXPECT_FLOAT_EQ(wanted->WantedObjects()[0].UnseenTime, unseen) << "after " << frames << " frames";
    }

    // Registering a listed unit counts as a new sighting: the entry stays and its time goes back
    // to zero.
    wanted->RegisterWanted(unit.CurrentUnitProxy());
    EXPECT_FLOAT_EQ(wanted->WantedObjects()[0].UnseenTime, 0.0f);
}

TEST_F(WantedObjectsControllerTest, WithoutPoliceAUnitLeavesTheListAfterElevenChecks) {
    UnitObject& unit = Spawn("Citizen");
    wanted->RegisterWanted(unit.CurrentUnitProxy());

    StepSeconds(2.1f);  // ten checks: 2 s unseen is not more than 2 s
    EXPECT_EQ(wanted->WantedObjects().size(), 1u);
    // Twelve more frames lead to frame 138, past the eleventh check at frame 132, where 2.2 s is
    // more than 2 s.
    StepSeconds(0.2f);

    EXPECT_TRUE(wanted->WantedObjects().empty());
    EXPECT_FALSE(ObjectTagExtensions::HasTag(unit.CurrentUnitProxy(), wantedTag));
    EXPECT_THAT(heard, ElementsAre("added Citizen", "removed Citizen"));
    unit.Kill(InGameObjectIdProxy());
    EXPECT_EQ(heard.size(), 2u) << "a later death finds no entry";
}

TEST_F(WantedObjectsControllerTest, APursuerCloseToTheUnitOrToItsCarKeepsItWanted) {
    struct Case {
        const char* name;
        float policeX;
        std::optional<float> carX;
        bool stillWanted;
    };
    // The unit is spawned at the origin and the limit lies between 3 and 3.5, with 3 still close.
    // Once a car is set, the distance to the car decides: police at 13 are 3 from a car at 10,
    // while police at 3 are 7 from it and lose the unit although they stand near the origin.
    const Case cases[] = {
        {"3 units away", 3.0f, std::nullopt, true},
        {"3.5 units away", 3.5f, std::nullopt, false},
        {"the car is close", 13.0f, 10.0f, true},
        {"the car is far", 3.0f, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitObject& police = Spawn("Police", {c.policeX, 0, 0});
        UnitObject& unit = Spawn("Citizen");
        MainProject::CarObject* car = nullptr;
        if (c.carX) {
            car = &Make("car").AddComponent<MainProject::CarObject>();
            car->GetTransform().SetPosition({*c.carX, 0, 0});
            unit.SetCurrentCar(car);
        }
        wanted->RegisterWanted(unit.CurrentUnitProxy());

        // Five seconds hold 25 checks, far more than the eleven that remove an unseen unit, so one
        // still listed must have been seen along the way.
        StepSeconds(5);

        EXPECT_EQ(wanted->WantedObjects().size(), c.stillWanted ? 1u : 0u);
        // Both die so that the next case starts clean. Police left at 3 from the first case would
        // otherwise keep the second case's unit wanted.
        unit.Kill(InGameObjectIdProxy());
        police.Kill(InGameObjectIdProxy());
        EXPECT_TRUE(wanted->WantedObjects().empty());
    }
}

TEST_F(WantedObjectsControllerTest, AWantedUnitThatDiesLeavesTheList) {
    UnitObject& unit = Spawn("Citizen");
    UnitObject& police = Spawn("Police", {1, 0, 0});
    wanted->RegisterWanted(unit.CurrentUnitProxy());
    wanted->RegisterWanted(police.CurrentUnitProxy());

    // No frame passes between the death and the checks, so the entry must go during the damage
    // call itself.
    Kill(unit, police);

    ASSERT_EQ(wanted->WantedObjects().size(), 1u);
    EXPECT_EQ(wanted->WantedObjects()[0].Name, "Police");
    EXPECT_THAT(heard, ElementsAre("added Citizen", "added Police", "removed Citizen"));
    // The remaining police unit carries the pursuer tag and is at distance zero from itself, so
    // its time can only run out if it is left out of its own search.
    StepSeconds(5);
    EXPECT_EQ(wanted->WantedObjects().size(), 0u) << "a pursuer does not see itself";
}

TEST_F(WantedObjectsControllerTest, OnlyThePlayerKillingARewardedUnitIsPaidTheArrest) {
    std::vector<std::tuple<CurrencyType, int, MoneyChangeReason>> paid;
    Game::CurrencyController->OnCurrencyCountChanged.Subscribe(
        this, [&](CurrencyType currency, int amount, MoneyChangeReason reason) {
            paid.emplace_back(currency, amount, reason);
        });
    UnitObject& player = Spawn("Citizen");
    UnitObject& other = Spawn("Citizen");
    // The player is whichever unit the user controller targets; both citizens come from the same
    // template and differ in nothing else.
    InGameContext::Current->UserUnitController->SetTarget(player.CurrentUnitProxy());

    // Each of the first two kills misses one condition: a rewarded victim with the wrong killer,
    // then the right killer with an unrewarded victim. Only the third meets both, so exactly one
    // payment is expected.
    Kill(Spawn("Thief"), other);
    Kill(Spawn("Citizen"), player);
    Kill(Spawn("Thief"), player);

    EXPECT_THAT(paid, ElementsAre(std::make_tuple(CurrencyType::Money, 10, MoneyChangeReason::Arrest)));
}

}  // namespace
