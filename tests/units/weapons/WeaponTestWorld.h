/*
 * Builds a small level for weapon tests: a game context, a team controller with relations among
 * three teams, and units that can own weapons. SetUp installs the context and the controller as
 * globals; PlaceUnit registers a unit with the context, and MakeOwner extends such a unit with a
 * mover, stats and a weapon controller before activating the given configs. The fakes keep their
 * state in public fields or behind setters, so a test changes a value and the code under test sees
 * it through the interface. The placing helpers use the global context, so they must run between
 * SetUp and TearDown.
 */
#pragma once

#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "economy/mining/MiningObject.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/FakeLocomotion.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/stats/IUnitStats.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"
#include "units/teams/TeamRelationConfig.h"
#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace WeaponTesting {

/// A bare unit with a team.
class TeamUnit : public Testing::FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }
    // Not owned: the config must outlive the unit. It stays null until SetTeam or PlaceUnit
    // assigns it.
    const MainProject::TeamConfig* team = nullptr;
};

/// Stats holding only a revenge set.
class FakeStats : public Engine::Component, public MainProject::UnitPart::IUnitStats {
public:
    void ResetInObjectsPool() override {}
    float CurrentFear() const override { return 0; }
    void SetCurrentFear(float) override {}
    const std::deque<MainProject::InGameObjectIdProxy>& KillersMemory() const override { return killers; }
    const std::unordered_set<MainProject::InGameObjectIdProxy>* RevengeTargets() const override {
        // The address of a member is never null, so callers see an empty set, not a missing one,
        // until a test fills `revenge`.
        return &revenge;
    }
    float CurrentPleasure() const override { return 0; }
    void SetCurrentPleasure(float) override {}
    bool CanGetInTheCars() const override { return false; }
    void SetCanGetInTheCars(bool) override {}
    void InitializeCustomPleasure(const MainProject::UnitPart::PleasureCustomData&) override {}
    void InitializeCustomFear(const MainProject::UnitPart::FearCustomData&) override {}

    std::unordered_set<MainProject::InGameObjectIdProxy> revenge;
    std::deque<MainProject::InGameObjectIdProxy> killers;
};

/// A resource node that is available while the test says so.
class FakeNode : public MainProject::MiningObject {
public:
    FakeNode() { currencyType = MainProject::CurrencyType::Wood; }
    // Both conditions count: a node whose object or parent is inactive reads as unavailable even
    // while `available` is true.
    bool IsAvailable() const override { return available && GetObject().IsActiveInHierarchy(); }
    void SetCurrency(MainProject::CurrencyType currency) { currencyType = currency; }
    void SetMineDistance(float distance) { mineDistance = distance; }

    bool available = true;
};

// Declared ahead because PlainWeapon names the config as a template argument, while CreateInstance
// in the config needs PlainWeapon to be complete.
class PlainWeaponConfig;

/// A modular weapon without modules: the cycle alone.
class PlainWeapon : public MainProject::WeaponPart::ModularWeaponsBase<PlainWeaponConfig> {
public:
    PlainWeapon(MainProject::WeaponPart::IWeaponController& owner, const PlainWeaponConfig& config)
        : ModularWeaponsBase(owner, config) {}
};

class PlainWeaponConfig : public MainProject::WeaponPart::ModularWeaponsConfig {
public:
    std::unique_ptr<MainProject::WeaponPart::IWeapon> CreateInstance(
        MainProject::WeaponPart::IWeaponController& owner) const override {
        // Counts calls so that a test can tell how many instances came from this config; the
        // counter is mutable because the method is const.
        ++created;
        return std::make_unique<PlainWeapon>(owner, *this);
    }
    mutable int created = 0;
};

/// A level with a context and three teams: the player's, citizens allied with it, and bandits.
class WeaponTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        // The list below has a single entry, player and citizens as allies. Bandits appear in no
        // entry and are left to this default.
        relations.DefaultAllEnemy = true;
        relations.Relations = std::vector<MainProject::TeamRelationData>{
            {&player, &citizens, MainProject::TeamRelation::Allies}};
        // The controller is given the address of a fixture member, so `relations` is filled first
        // and must stay alive until TearDown resets the controller.
        Game::TeamController = std::make_unique<MainProject::TeamController>(&relations);
    }

    void TearDown() override {
        // Teardown reverses SetUp: the controller goes first, then the context, then the base
        // level.
        Game::TeamController.reset();
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A unit listed among the level's active units.
    TeamUnit& PlaceUnit(Engine::Vector3 position, const MainProject::TeamConfig* team) {
        Engine::SceneObject& object = Make("Unit");
        object.GetTransform().SetPosition(position);
        TeamUnit& unit = object.AddComponent<TeamUnit>();
        unit.team = team;
        // Adding the component alone does not list the unit here; code that walks the active units
        // finds it through this entry.
        MainProject::InGameContext::Current->Container->ActiveUnits.insert(unit.CurrentUnitProxy());
        return unit;
    }

    /// A unit of the player's team with a mover and a weapon owner holding `weapons`.
    MainProject::WeaponPart::UnitWeaponController& MakeOwner(
        std::vector<const MainProject::WeaponPart::WeaponConfig*> weapons, bool autoUpdateTarget = true) {
        TeamUnit& unit = PlaceUnit({}, &player);
        // `mover` and `stats` are overwritten on each call, so after a second MakeOwner they refer
        // to the newer unit.
        mover = &unit.GetObject().AddComponent<Testing::FakeLocomotionComponent>();
        stats = &unit.GetObject().AddComponent<FakeStats>();
        auto& owner = unit.GetObject().AddComponent<MainProject::WeaponPart::UnitWeaponController>();
        // Set before any weapon is activated, so the choice already holds when the first one goes
        // in.
        owner.SetAutoUpdateTarget(autoUpdateTarget);
        // The authored list is read from data; tests hand it over the same way a template would.
        for (const MainProject::WeaponPart::WeaponConfig* weapon : weapons) {
            owner.ActivateWeapon(weapon);
        }
        return owner;
    }

    static void Move(MainProject::UnitPart::IUnit& unit, Engine::Vector3 position) {
        unit.transform().SetPosition(position);
    }

    MainProject::TeamConfig player;
    MainProject::TeamConfig citizens;
    MainProject::TeamConfig bandits;
    MainProject::TeamRelationConfig relations;
    Testing::FakeLocomotionComponent* mover = nullptr;
    FakeStats* stats = nullptr;
};

}  // namespace WeaponTesting
