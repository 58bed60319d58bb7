#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/shakes/OffsetShakeConfig.h"
#include "frame/values/TokenBool.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/FakeUnit.h"
#include "support/FakeWeapon.h"
#include "support/TestWorld.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/control/UserUnitController.h"
#include "units/health/IHealth.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"
#include "units/teams/TeamRelationConfig.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/WeaponEvent.h"
#include "units/weapons/owner/IWeaponController.h"

// Small stand-ins for the weapon owner, its weapon, a unit with a team and a health that records what
// it was asked, shared by the hit-module and projectile tests.
namespace HitTesting {

using Engine::Vector3;
using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::HealthChangeRequest;
using MainProject::WeaponPart::WeaponEvent;
using MainProject::WeaponPart::WeaponTargetData;

/// A weapon asset that builds nothing: the modules only read its flags and name.
class HitTestWeaponConfig : public MainProject::WeaponPart::WeaponConfig {
public:
    std::unique_ptr<MainProject::WeaponPart::IWeapon> CreateInstance(
        MainProject::WeaponPart::IWeaponController&) const override {
        return nullptr;
    }
};

using FakeWeapon = Testing::FakeWeapon;

/// The weapon owner: holds the current target and the active weapon; its unit is the `FakeUnit` on
/// the same object.
using FakeOwner = Testing::FakeWeaponOwner;

/// A bare unit that belongs to a team.
class TeamUnit : public Testing::FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }

    const MainProject::TeamConfig* team = nullptr;
};

/// A health that keeps every request it gets and loses what it is damaged by.
class RecordingHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return current; }
    void DoChange(HealthChangeRequest& request) override {
        requests.push_back(request);
        if (request.Type == MainProject::UnitPart::HealthChangeEventType::Damage) {
            current = std::max(0.0f, current - request.Value);
        }
    }
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return showEffects; }
    const Engine::Template* CustomParticles() const override { return customParticles; }
    Vector3 CustomParticlesRotation() const override { return {}; }

    float current = 100;
    bool showEffects = true;
    const Engine::Template* customParticles = nullptr;
    std::vector<HealthChangeRequest> requests;

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

/// Answers one anchor, the unit's hand.
class FakeAnchors : public Engine::Component, public MainProject::UnitPart::IHierarchyTransformOwner {
public:
    Engine::Transform* GetHierarchyTransform(
        const MainProject::UnitPart::HierarchyTransformIdConfig* key) const override {
        return key != nullptr && key == handKey ? hand : nullptr;
    }

    const MainProject::UnitPart::HierarchyTransformIdConfig* handKey = nullptr;
    Engine::Transform* hand = nullptr;
};

/// A unit in the world: its team, a recording health, one ball collider per entry of `colliders`
/// (radius 0.5, each on the unit's object) and a kinematic body so that triggers see it.
struct Unit {
    Engine::SceneObject* object = nullptr;
    TeamUnit* unit = nullptr;
    RecordingHealth* health = nullptr;
    FakeOwner* owner = nullptr;  // set on weapon owners only
    Engine::Transform* hand = nullptr;

    InGameObjectIdProxy Handle() const { return unit->CurrentObjectProxy(); }
    WeaponTargetData Target() const { return WeaponTargetData{Vector3(), Handle()}; }
};

/// A level with pools, the player's record, a shakeable camera and team relations (same team:
/// allies, else enemies).
class HitTestWorld : public Testing::TestWorld {
public:
    /// The camera reports each offset shake without timing as an error line: that is how the tests
    /// count the shakes asked for.
    static constexpr const char* SHAKE_PROBE = MainProject::ShakeableCamera::OFFSET_TIME_ERROR;

protected:
    void SetUp() override {
        TestWorld::SetUp();
        Make("Camera").AddComponent<MainProject::ShakeableCamera>();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        MainProject::InGameContext::Current->ShakeableCamera =
            Engine::Find::FirstObjectOfType<MainProject::ShakeableCamera>();
        Game::TeamController = std::make_unique<MainProject::TeamController>(
            static_cast<const MainProject::TeamRelationConfig*>(nullptr));
    }

    Unit MakeUnit(const std::string& name, Vector3 position, const MainProject::TeamConfig* team,
                  int colliders = 1) {
        Unit made;
        made.object = &Make(name);
        made.object->GetTransform().SetPosition(position);
        made.unit = &made.object->AddComponent<TeamUnit>();
        made.unit->team = team;
        made.health = &made.object->AddComponent<RecordingHealth>();
        for (int i = 0; i < colliders; ++i) {
            made.object->AddComponent<Engine::SphereCollider>();
        }
        made.object->AddComponent<Engine::Rigidbody>().IsKinematic = true;
        return made;
    }

    /// A unit that carries weapons, facing +z, with a hand anchor 1 up and 0.5 ahead.
    Unit MakeOwner(const std::string& name, Vector3 position, const MainProject::TeamConfig* team) {
        Unit made = MakeUnit(name, position, team);
        Engine::SceneObject& visual = Make("Visual", made.object);
        Engine::SceneObject& hand = Make("Hand", &visual);
        hand.GetTransform().SetLocalPosition({0, 1, 0.5f});
        auto& anchors = visual.AddComponent<FakeAnchors>();
        anchors.handKey = &handKey;
        anchors.hand = &hand.GetTransform();
        made.hand = &hand.GetTransform();
        made.owner = &made.object->AddComponent<FakeOwner>();
        return made;
    }

    void MakePlayer(const Unit& unit) {
        MainProject::InGameContext::Current->UserUnitController->SetTarget(unit.unit->CurrentUnitProxy());
    }

    int ShakesAsked() const {
        return static_cast<int>(std::count(Errors().begin(), Errors().end(), SHAKE_PROBE));
    }

    MainProject::TeamConfig red;
    MainProject::TeamConfig blue;
    MainProject::UnitPart::HierarchyTransformIdConfig handKey;
    MainProject::OffsetShakeConfig untimedShake;  // no timing: every play of it is logged
};

}  // namespace HitTesting
