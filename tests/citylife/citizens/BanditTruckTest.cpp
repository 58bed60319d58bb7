/*
 * Steers a unit into the boarding step of a truck and checks that it is taken aboard. The fixture
 * writes a template whose root holds the truck and whose child holds the trigger box and the van
 * obstacle, then instantiates it and runs one frame, so a test begins with a truck that has
 * started without errors. The test itself only spawns and steers the unit and lets frames pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "citylife/citizens/BanditTruck.h"
#include "platform/data/Instantiate.h"
#include "units/parkour/ParkourObstacleVan.h"
#include "units/parkour/ParkourTestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::BanditTruck;
using MainProject::UnitPart::UnitObject;

// The truck finds the boarding step below it by itself: nobody else wires a climb to it.
class BanditTruckTest : public Testing::ParkourTestWorld {
protected:
    void SetUp() override {
        ParkourTestWorld::SetUp();
        content.Write("templates/Van", std::string(R"({"type": "Template", "root": {"name": "Van",
            "components": [{"type": "BanditTruck"}],
            "children": [{"name": "Step", "id": 2, "components": [
              {"type": "BoxCollider", "IsTrigger": true, "Center": [0, 0.5, 0], "Size": [2, 1, 0.4]},
              {"type": "ParkourObstacleVan", "forwardTransform": 2, "doClimb": false, "ClimbData": )") +
                                           CLIMB_DATA + R"(}]}]}})");
        Engine::SceneObject& instance =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Van"));
        truck = instance.GetComponent<BanditTruck>();
        Step();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
    }

    // Stops on the first frame with a passenger, so the checks that follow see the unit as it has
    // just boarded; frames is only the upper limit.
    bool StepUntilPassenger(int frames) {
        for (int frame = 0; frame < frames && !truck->HasAnyPassanger(); ++frame) {
            Step();
        }
        return truck->HasAnyPassanger();
    }

    BanditTruck* truck = nullptr;
};

TEST_F(BanditTruckTest, AClimbIntoTheVanMakesAPassengerWhoLeavesTheStreet) {
    UnitObject& unit = Spawn(Vector3(0, 0, -1));
    Steer(unit, Vector3::Forward());
    EXPECT_FALSE(truck->HasAnyPassanger());

    ASSERT_TRUE(StepUntilPassenger(240));
    EXPECT_FALSE(unit.GetObject().IsActiveSelf());
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
