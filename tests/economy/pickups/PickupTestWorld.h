#pragma once

#include <memory>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/control/UserUnitController.h"

namespace PickupTesting {

/// A visual root that knows one anchor, whatever key is asked for.
class OneAnchor : public Engine::Component, public MainProject::UnitPart::IHierarchyTransformOwner {
public:
    Engine::Transform* GetHierarchyTransform(
        const MainProject::UnitPart::HierarchyTransformIdConfig*) const override {
        return anchor;
    }
    Engine::Transform* anchor = nullptr;
};

/// A level with a pool, the player's money and inventory, the player's unit and a bystander. Both
/// units carry a shape that pickups can be touched with.
class PickupTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        pool = MainProject::InGameContext::Current->ObjectsPool;
        player = &MakeUnit("Player", {0, 0, 0});
        bystander = &MakeUnit("Citizen", {5, 0, 0});
        MainProject::InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        Game::CurrencyController.reset();
        TestWorld::TearDown();
    }

    Testing::FakeUnit& MakeUnit(const std::string& name, Engine::Vector3 position) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>();
        return object.AddComponent<Testing::FakeUnit>();
    }

    /// Gives the unit a visual root with a hand anchor 1 unit up; returns the hand.
    Engine::Transform& AddHand(Testing::FakeUnit& unit) {
        Engine::SceneObject& visual = Make("Visual", &unit.GetObject());
        Engine::SceneObject& hand = Make("Hand", &visual);
        hand.GetTransform().SetLocalPosition({0, 1, 0});
        visual.AddComponent<OneAnchor>().anchor = &hand.GetTransform();
        return hand.GetTransform();
    }

    static Engine::Collider& ShapeOf(Testing::FakeUnit& unit) {
        return *unit.GetObject().GetComponent<Engine::Collider>();
    }

    static int Money() { return Game::CurrencyController->GetCount(MainProject::CurrencyType::Money); }

    /// Frames covering `seconds` of game time at the fixed step, rounded up.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.999f); }

    Testing::ContentFolder content;
    Shared::ObjectsPool* pool = nullptr;
    Testing::FakeUnit* player = nullptr;
    Testing::FakeUnit* bystander = nullptr;
};

}  // namespace PickupTesting
