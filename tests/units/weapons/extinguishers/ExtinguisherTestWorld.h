#pragma once

#include <memory>
#include <optional>
#include <unordered_set>

#include "frame/context/InGameContext.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/values/TokenBool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "support/FakeWeapon.h"
#include "support/TestWorld.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"

// Stand-ins for a sprayer and what it sprays at, shared by the extinguisher tests.
namespace ExtinguisherTesting {

using Engine::Vector3;
using MainProject::InGameObjectIdProxy;
using MainProject::WeaponPart::WeaponTargetData;

/// The weapon owner: a plain object that faces where its transform faces.
using SprayerOwner = Testing::FakeWeaponOwner;

/// A weapon that only holds a range: modules under test are driven by hand.
using IdleWeapon = Testing::FakeWeapon;

/// A flammable whose heat clamps at 0 and 100 like the real one, counting every change asked of it.
class HotObject : public MainProject::InGameObjectBase, public MainProject::FirePart::IFlammable {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    float HeatLevel() const override { return heat; }
    void SetHeatLevel(float value) override {
        ++changes;
        heat = Engine::Mathf::Clamp(value, 0.0f, 100.0f);
    }
    float MaxHeatLevel() const override { return 100; }
    MainProject::FirePart::FlameState FlameState() const override {
        return heat >= 50 ? MainProject::FirePart::FlameState::OnFire
                          : (heat > 20 ? MainProject::FirePart::FlameState::Hot
                                       : MainProject::FirePart::FlameState::Non);
    }

    float heat = 0;
    int changes = 0;
};

/// Answers one anchor, the nozzle hand.
class Anchors : public Engine::Component, public MainProject::UnitPart::IHierarchyTransformOwner {
public:
    Engine::Transform* GetHierarchyTransform(
        const MainProject::UnitPart::HierarchyTransformIdConfig* key) const override {
        return key != nullptr && key == handKey ? hand : nullptr;
    }

    const MainProject::UnitPart::HierarchyTransformIdConfig* handKey = nullptr;
    Engine::Transform* hand = nullptr;
};

/// A level with a fire registry and a sprayer at the origin facing +z.
class ExtinguisherTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        owner = &Make("Sprayer").AddComponent<SprayerOwner>();
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    HotObject& PlaceHot(Vector3 position, float heat) {
        Engine::SceneObject& object = Make("Crate");
        object.GetTransform().SetPosition(position);
        HotObject& hot = object.AddComponent<HotObject>();
        hot.heat = heat;
        MainProject::InGameContext::Current->FlammableController->AddFlammable(&hot);
        return hot;
    }

    static std::optional<WeaponTargetData> Aim(const HotObject& target) {
        return WeaponTargetData{Vector3::Forward(), target.CurrentObjectProxy()};
    }

    SprayerOwner* owner = nullptr;
    IdleWeapon weapon{nullptr, 4};
};

}  // namespace ExtinguisherTesting
