#pragma once

#include <string>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/control/UserInputController.h"
#include "units/movement/IUnitInputProvider.h"
#include "units/movement/IUnitMoveController.h"
#include "units/parkour/ParkourObstacleClimbOverBase.h"

namespace Testing {

/// Flat ground, a level context with its pool, and pooled walkers that can be steered and killed.
class ParkourTestWorld : public TestWorld {
protected:
    /// The climb every test obstacle authors: 0.5 s up, 0.3 s down, 1.5 units forward in 0.4 s.
    static constexpr const char* CLIMB_DATA =
        R"({"YOffset": 1.2, "ForwardOffset": 1.5, "ClimbTime": 1.0, "ForwardTime": 0.4, "FallTime": 0.3})";

    void SetUp() override {
        TestWorld::SetUp();
        content.Write("units/teams/Walkers", R"({"type": "TeamConfig"})");
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker", "components": [
            {"type": "Rigidbody", "Mass": 75, "Constraints": 112},
            {"type": "CapsuleCollider", "Center": [0, 1, 0], "Radius": 0.3, "Height": 2},
            {"type": "BaseUnitInputProvider"},
            {"type": "UnitMoveController", "defaultSpeedData": {"NormalSpeed": 2, "RunSpeed": 4},
             "moveSpeedChange": 1},
            {"type": "UnitFaceController"},
            {"type": "UnitObject", "defaultTeam": "units/teams/Walkers"},
            {"type": "UnitHealth", "defaultMaxHealth": 100}]}})");
        walker = Engine::AssetDatabase::Load<Engine::Template>("templates/Walker");
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        pool = MainProject::InGameContext::Current->ObjectsPool;

        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        // The level's player record starts before any walker exists, so nobody is the player unless a
        // test says so; the stick is left out, so tests steer every walker themselves.
        Step();
        MainProject::InGameContext::Current->UserInputController->SetEnabled(false);
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A walker standing at `at`, started.
    MainProject::UnitPart::UnitObject& Spawn(Engine::Vector3 at) {
        Engine::SceneObject* object = pool->Pop(walker, at, Engine::Quaternion::Identity());
        Step();  // its start clears the stick
        return *object->GetComponent<MainProject::UnitPart::UnitObject>();
    }

    /// A box shape at `at`, turned `yaw` degrees, with an obstacle of kind T that authors `fields`.
    template <class T>
    T& MakeObstacle(Engine::Vector3 at, float yaw, Engine::Vector3 size, bool trigger,
                    const std::string& fields = "{}") {
        Engine::SceneObject& object = Make("Obstacle");
        object.GetTransform().SetPositionAndRotation(at, Engine::Quaternion::Euler({0, yaw, 0}));
        auto& shape = object.AddComponent<Engine::BoxCollider>();
        shape.Size = size;
        shape.Center = {0, size.y * 0.5f, 0};
        shape.IsTrigger = trigger;
        T& obstacle = object.AddComponent<T>();
        Engine::Json json = Engine::Json::parse(fields);
        json["ClimbData"] = Engine::Json::parse(CLIMB_DATA);
        Engine::ReadContext context("obstacle");
        Engine::ReadFields(obstacle, json, context);
        return obstacle;
    }

    static void Steer(MainProject::UnitPart::IUnit& unit, std::optional<Engine::Vector3> direction) {
        unit.sceneObject().GetComponent<MainProject::UnitPart::IUnitInputProvider>()->SetCurrentMoveDirection(
            direction);
    }

    static bool IsClimbing(const MainProject::UnitPart::IUnit& unit) {
        const auto* locomotion =
            unit.sceneObject().GetComponent<MainProject::UnitPart::IUnitMoveController>();
        return locomotion->MovementState() == MainProject::UnitPart::UnitMovementState::Climbing;
    }

    /// Steps until the unit climbs, at most `frames` frames; whether it did.
    bool StepUntilClimbing(const MainProject::UnitPart::IUnit& unit, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            if (IsClimbing(unit)) {
                return true;
            }
        }
        return false;
    }

    ContentFolder content;
    const Engine::Template* walker = nullptr;
    Shared::ObjectsPool* pool = nullptr;
};

}  // namespace Testing
