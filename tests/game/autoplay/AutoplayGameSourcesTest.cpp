/*
 * Checks how the autoplayer reads live game state: where the active quest sends the player, where
 * the ground arrow guides, and whether a world button is one the game now asks for. The tests
 * place things in a small world and set the active quest or the arrow's target through the current
 * game context. They then ask the source or the world button functions for an answer. A quest is
 * read straight after it is set, while an arrow target is given one step of the world before it is
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "citylife/cars/InteractionGetInCarTrigger.h"
#include "frame/context/InGameContext.h"
#include "game/autoplay/AutoplayGameSources.h"
#include "game/autoplay/AutoplayWorldButtons.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/GuidanceWorld.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/KillEnemiesQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"

namespace {

using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::Autoplay::GameQuestSource;

class AutoplayGameSourcesTest : public Testing::GuidanceWorld {
protected:
    void SetUp() override {
        GuidanceWorld::SetUp();
        Step();  // the arrow controller starts and takes its arrow
    }

    // The returned reference stays usable through the test, which later makes a unit drop out by
    // clearing its `available` flag.
    Testing::FakeUnit& Bandit(Vector3 at) {
        Testing::FakeUnit& unit = Make("Bandit").AddComponent<Testing::FakeUnit>();
        unit.GetTransform().SetPosition(at);
        return unit;
    }

    void SetQuest(std::shared_ptr<MainProject::BaseQuest> quest) {
        InGameContext::Current->QuestsController->SetActiveQuest(std::move(quest));
    }

    GameQuestSource source;
};

TEST_F(AutoplayGameSourcesTest, AKillQuestPointsAtItsNearestUnitStillAbout) {
    Testing::FakeUnit& near = Bandit({2, 0, 0});
    Testing::FakeUnit& middle = Bandit({0, 0, -6});
    Bandit({20, 0, 0});
    // The farthest unit comes first in the list, so an answer that followed list order instead of
    // distance would fail. The bandit at x 20 is left out on purpose.
    const std::vector<MainProject::UnitPart::UnitIdProxy> handles = {
        Bandit({30, 0, 0}).CurrentUnitProxy(), near.CurrentUnitProxy(), middle.CurrentUnitProxy()};
    SetQuest(std::make_shared<MainProject::KillEnemiesQuest>(handles));
    EXPECT_EQ(source.ActiveQuestTarget(), std::optional(Vector3(2, 0, 0))) << "the unlisted one is ignored";

    near.available = false;
    EXPECT_EQ(source.ActiveQuestTarget(), std::optional(Vector3(0, 0, -6)));

    middle.available = false;
    // The unit at (30, 0, 0) is now the one listed unit still available, about 1.4 from the
    // player.
    MovePlayer({29, 0, 1});
    EXPECT_EQ(source.ActiveQuestTarget(), std::optional(Vector3(30, 0, 0)));

    // That last unit is still available here, so the missing target can come from the quest's
    // completion alone.
    InGameContext::Current->QuestsController->ActiveQuest()->FinishImmideatelly();
    EXPECT_FALSE(source.ActiveQuestTarget()) << "a completed quest points nowhere";
}

TEST_F(AutoplayGameSourcesTest, AQuestsOwnTargetComesBeforeItsUnits) {
    const std::vector<MainProject::UnitPart::UnitIdProxy> handles = {Bandit({2, 0, 0}).CurrentUnitProxy()};
    auto quest = std::make_shared<MainProject::KillEnemiesQuest>(handles);
    // The bandit at (2, 0, 0) is nearer than this point, so a choice by distance would give the
    // wrong answer.
    quest->SetArrowTarget(Vector3(5, 0, 5));
    SetQuest(quest);
    EXPECT_EQ(source.ActiveQuestTarget(), std::optional(Vector3(5, 0, 5)));

    SetQuest(std::make_shared<MainProject::BaseQuest>());
    EXPECT_FALSE(source.ActiveQuestTarget()) << "a plain quest without a target";
}

TEST_F(AutoplayGameSourcesTest, TheGroundArrowGuidesUntilItIsCleared) {
    EXPECT_FALSE(source.GuidanceTarget()) << "nothing shown";
    Engine::Transform& corner = Make("Corner").GetTransform();
    corner.SetPosition({0, 0, 8});
    InGameContext::Current->ArrowController->SetTarget(&corner, false);
    Step();
    EXPECT_EQ(source.GuidanceTarget(), std::optional(Vector3(0, 0, 8)));

    InGameContext::Current->ArrowController->ClearTarget();
    Step();
    EXPECT_FALSE(source.GuidanceTarget());
}

TEST_F(AutoplayGameSourcesTest, ACarsGetInButtonIsTakenOnlyWhileTheArrowPointsAtThatCar) {
    Engine::SceneObject& car = Make("Car");
    car.GetTransform().SetPosition({0, 0, 10});  // out of the arrow's reach, so it stays shown
    Engine::SceneObject& triggerObject = Make("GetInTrigger");
    // The button's owner sits on a child of the car, while the arrow is aimed at the car's own
    // transform. The match therefore has to relate the trigger to its car; comparing the two
    // transforms directly would fail.
    triggerObject.GetTransform().SetParent(&car.GetTransform());
    const auto& trigger = triggerObject.AddComponent<MainProject::InteractionGetInCarTrigger>();
    Engine::SceneObject& other = Make("OtherCar");
    // Stands for an owner that is not a car's get-in trigger; the arrow must make no difference to
    // its button.
    const auto& bench = Make("Bench").AddComponent<Testing::FakeUnit>();

    struct Case {
        const char* name;
        const Engine::EngineObject* owner;
        // Null means that no arrow is shown.
        const Engine::Transform* arrowTarget;
        bool asked;
    };
    const Case cases[] = {
        {"another owner's button, no arrow", &bench, nullptr, true},
        {"another owner's button, arrow elsewhere", &bench, &other.GetTransform(), true},
        {"the car's button, no arrow", &trigger, nullptr, false},
        {"the car's button, arrow at another car", &trigger, &other.GetTransform(), false},
        {"the car's button, arrow at the car", &trigger, &car.GetTransform(), true},
    };
    for (const Case& c : cases) {
        // The arrow's target is passed in, so the table runs without showing an arrow. The lines
        // after the loop check the function that reads the real one.
        EXPECT_EQ(MainProject::Autoplay::IsWorldButtonAskedFor(c.owner, c.arrowTarget), c.asked) << c.name;
    }

    EXPECT_EQ(MainProject::Autoplay::ShownArrowTarget(), nullptr);
    InGameContext::Current->ArrowController->SetTarget(&car.GetTransform(), false);
    Step();
    EXPECT_EQ(MainProject::Autoplay::ShownArrowTarget(), &car.GetTransform());
}

}  // namespace
