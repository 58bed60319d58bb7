#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/mining/MiningObject.h"
#include "economy/mining/MiningObjectAssembled.h"
#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/weapons/WeaponTestWorld.h"

namespace MiningTesting {

/// A resource node whose authored fields the test sets, as a scene file would.
class TestNode : public MainProject::MiningObject {
public:
    using MiningObject::collaidable;
    using MiningObject::currencyType;
    using MiningObject::disableOnDie;
    using MiningObject::mineItems;
    using MiningObject::restore;
    using MiningObject::restoreDelay;
    using MiningObject::restoreOutOfCamera;
    using MiningObject::stepVisuals;
};

/// An assembled node whose parts the test sets.
class TestHeap : public MainProject::MiningObjectAssembled {
public:
    using MiningObject::restore;
    using MiningObjectAssembled::assembledParts;
    using MiningObjectAssembled::wholedVisual;
};

/// A bare unit that is the player's or not.
class PlayerUnit : public Testing::FakeUnit {
public:
    bool IsPlayer() const override { return player; }
    bool player = true;
};

/// A level context with the player's currencies and a player unit to strike with.
class NodeTestWorld : public WeaponTesting::WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        Engine::SceneObject& object = Make("Player");
        object.GetTransform().SetPosition({0, 0, -3});
        striker = &object.AddComponent<PlayerUnit>();
    }

    void TearDown() override {
        Game::CurrencyController.reset();
        WeaponTestWorld::TearDown();
    }

    /// A node object with a health of `maxHealth`, a box collider and a visual child; `configure` sets its
    /// fields before it wakes.
    template <class Node, class Configure>
    Node& MakeNode(const std::string& name, float maxHealth, Configure configure,
                   Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& object = Make(name, parent);
        object.SetActive(false);
        Make(name + "Visual", &object);
        object.AddComponent<Engine::BoxCollider>();
        object.AddComponent<MainProject::UnitPart::UnitHealth>().ChangeMaxHealth(maxHealth);
        Node& node = object.template AddComponent<Node>();
        configure(node);
        object.SetActive(true);
        return node;
    }

    /// A hit by the striker (or by nobody) at `point`.
    void Hit(MainProject::MiningObject& node, float damage, bool byStriker = true,
             Engine::Vector3 point = Engine::Vector3()) {
        MainProject::UnitPart::HealthExtensions::DoDamage(
            node.GetObject().GetComponent<MainProject::UnitPart::IHealth>(), damage,
            byStriker ? striker->CurrentObjectProxy() : MainProject::InGameObjectIdProxy(), std::nullopt,
            point);
    }

    static float HealthOf(const MainProject::MiningObject& node) {
        return node.GetObject().GetComponent<MainProject::UnitPart::IHealth>()->CurrentHealth();
    }

    static int Currency(MainProject::CurrencyType currency) {
        return Game::CurrencyController->GetCount(currency);
    }

    /// Frames of game time, rounded up.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }

    PlayerUnit* striker = nullptr;
};

}  // namespace MiningTesting
