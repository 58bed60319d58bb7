/*
 * Sets up the shared level for the structure tests. The templates are written as JSON into a
 * content folder, loaded through the asset database and instantiated as fences, so the tests go
 * through the same loading path as real content. Save service, currency controller and player unit
 * are made before the first fence, which finds its saved health as it starts. The static helpers
 * then read or change a fence through its health and looks components.
 */
#pragma once

#include <memory>
#include <string>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/repair/FixableZone.h"
#include "economy/saves/SavesController.h"
#include "economy/structures/FenceBase.h"
#include "economy/structures/FixableObjectBase.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/FakeLocomotion.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/WeaponTestWorld.h"

namespace StructureTesting {

/// A level with the player's money, a save service, the player's unit (stats, mover, collider) and the
/// content of a fence: "templates/Fence" (health 100, looks Whole 100 %, Damaged 50 %, Broken 0 %, a repair
/// zone 2 m in front priced Money 20 for a full repair) and "templates/RepairZone" (batches of 1, then 5
/// after 1 s, then 20 after 3 s). "templates/FenceLooksFirst" is the same fence with its look component
/// before the repair component.
class StructureTestWorld : public WeaponTesting::WeaponTestWorld {
protected:
    // The currencyBlock value 1 refers to the child with id 1, so the two must be changed
    // together.
    static constexpr const char* ZONE_TEMPLATE = R"({"type": "Template", "root": {"name": "RepairZone",
        "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
                       {"type": "FixableZone", "currencyBlock": 1, "hideDelay": 0.5,
                        "unloadingsInfo": [{"MinTime": 0, "Count": 1}, {"MinTime": 1, "Count": 5},
                                           {"MinTime": 3, "Count": 20}]}],
        "children": [{"name": "Block", "id": 1,
                      "components": [{"type": "BuildableCurrencyBlock", "useVisual": false}]}]}})";

    // The name becomes that of the root object, under which the tests also find the health record.
    static std::string FenceTemplate(const std::string& name, bool looksFirst) {
        const std::string health =
            R"({"type": "UnitHealth", "defaultMaxHealth": 100, "useHealthbar": false, "bloodChance": 0})";
        // The buildOffset puts the zone 2 m along z, and FullHealCurrency is the price from which
        // the tests work out partial repairs.
        const std::string repair = R"({"type": "FixableObjectBase", "templateObject": "templates/RepairZone",
            "Currency": 0, "FullHealCurrency": 20, "buildOffset": [0, 0, 2]})";
        // The anchor and the three visuals are given by the ids of the children written below: 1
        // for Anchor, 2 to 4 for the looks. The infos run from the highest percentage down.
        const std::string looks =
            R"({"type": "FenceBase", "visualAnchor": 1, "changeEffect": "templates/Dust",
            "breakEffect": "templates/Dust", "buildEffect": "templates/Dust",
            "healthInfos": [{"FromPercent": 1, "Visual": 2}, {"FromPercent": 0.5, "Visual": 3},
                            {"FromPercent": 0, "Visual": 4}]})";
        // The order in the components list is what tells the two templates apart. Health comes
        // before both repair and looks in either case.
        return R"({"type": "Template", "root": {"name": ")" + name + R"(", "components": [
            {"type": "BoxCollider", "Size": [3, 1, 0.3]}, )" +
               health + ", " + (looksFirst ? looks + ", " + repair : repair + ", " + looks) + R"(],
            "children": [{"name": "Anchor", "id": 1, "children": [
                {"name": "Whole", "id": 2}, {"name": "Damaged", "id": 3}, {"name": "Broken", "id": 4}]}]}})";
    }

    void SetUp() override {
        WeaponTestWorld::SetUp();
        // Clears stored settings before the save service is made, so that it does not start from
        // values of an earlier test.
        Engine::SettingsStore::ResetForTests();
        content.Write("templates/RepairZone", ZONE_TEMPLATE);
        content.Write("templates/Dust", R"({"type": "Template", "root": {"name": "Dust", "components": [
            {"type": "ParticleSystem", "Duration": 0.2, "Looping": false, "PlayOnAwake": true,
             "StartLifetime": 0.2, "BurstCount": 2}]}})");
        content.Write("templates/Fence", FenceTemplate("Fence", false));
        // Both templates get the name Fence, so they share one save name and a record made for one
        // applies to the other.
        content.Write("templates/FenceLooksFirst", FenceTemplate("Fence", true));
        // Comes after the writes and before the first load, so that templates cached by an earlier
        // test are not used in place of these files.
        Engine::AssetDatabase::Clear();

        // The controller is global, so it is set anew for each test and released again in
        // TearDown.
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        MakeSaves();

        Engine::SceneObject& unit = Make("Player");
        // Far from the origin, where fences stand by default, so the player is not in a repair
        // zone until a test puts it there.
        unit.GetTransform().SetPosition({20, 0, 0});
        playerCollider = &unit.AddComponent<Engine::BoxCollider>();
        unit.AddComponent<MainProject::UnitPart::UnitStatsPlayer>();
        playerMover = &unit.AddComponent<Testing::FakeLocomotionComponent>();
    }

    void TearDown() override {
        // Released before the base class takes its world down, so the global controller does not
        // outlive the level it was made for.
        Game::CurrencyController.reset();
        WeaponTestWorld::TearDown();
        Engine::SettingsStore::ResetForTests();
    }

    /// A new save service, reading the newest files of the data folder as a level's start does.
    MainProject::SavesController& MakeSaves() {
        // Replaces the pointer but does not destroy the former service. A test that starts a
        // second play has to destroy the old one first.
        saves = &Make("Saves").AddComponent<MainProject::SavesController>();
        // The context must point to the same service as the fixture, or structures would save to a
        // different one than the tests look at.
        MainProject::InGameContext::Current->SavesController = saves;
        return *saves;
    }

    /// A fence from `templatePath` at `position`, started.
    MainProject::FixableObjectBase& MakeFence(Engine::Vector3 position = {},
                                              const std::string& templatePath = "templates/Fence") {
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>(templatePath);
        Engine::InstantiateParams params;
        params.position = position;
        Engine::SceneObject& fence = Engine::Instantiate(*source, params);
        // One step lets the components start, so the saved health, look and zone are in place when
        // the reference is returned.
        Step();
        return *fence.GetComponent<MainProject::FixableObjectBase>();
    }

    static MainProject::UnitPart::IHealth& HealthOf(const MainProject::FixableObjectBase& structure) {
        return *structure.Health();
    }
    static MainProject::FenceBase& LooksOf(const MainProject::FixableObjectBase& structure) {
        return *structure.GetObject().GetComponent<MainProject::FenceBase>();
    }
    // Uses an empty proxy, so the damage has no attacker and causes no tilt.
    static void Damage(const MainProject::FixableObjectBase& structure, float amount) {
        MainProject::UnitPart::HealthExtensions::DoDamage(structure.Health(), amount,
                                                          MainProject::InGameObjectIdProxy());
    }
    static void SetHealth(const MainProject::FixableObjectBase& structure, float value) {
        MainProject::UnitPart::HealthChangeRequest request;
        // A Set request gives the new health itself and not a difference, and unlike damage and
        // healing it changes the look without effects.
        request.Type = MainProject::UnitPart::HealthChangeEventType::Set;
        request.Value = value;
        structure.Health()->DoChange(request);
    }

    static void GiveMoney(int amount) {
        Game::CurrencyController->AddCurrency(MainProject::CurrencyType::Money, amount,
                                              MainProject::MoneyChangeReason::NoN);
    }
    static int Money() { return Game::CurrencyController->GetCount(MainProject::CurrencyType::Money); }

    /// The player's unit steps into the zone and stands still (the physics step would report the same).
    void StandIn(MainProject::FixableZone& zone) {
        // Zero velocity is set before the zone is told of the entry, so that the zone finds the
        // unit standing still from the start.
        playerMover->velocity = Engine::Vector3();
        zone.OnTriggerEnter(*playerCollider);
    }

    /// Frames of game time, rounded up.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }

    Testing::ContentFolder content;
    // Points to the newest service and is changed by MakeSaves, so a reference to a channel taken
    // before a new play must not be used after it.
    MainProject::SavesController* saves = nullptr;
    Engine::BoxCollider* playerCollider = nullptr;
    // Stands in for real movement: the tests set its velocity directly.
    Testing::FakeLocomotionComponent* playerMover = nullptr;
};

}  // namespace StructureTesting
