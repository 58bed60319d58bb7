#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/fire/FlammableController.h"
#include "units/fire/FlammableObject.h"
#include "units/health/HealthChangeRequest.h"
#include "units/health/IHealth.h"

// A level with pools and the fire registry, effect and sound assets for burning objects, and units
// whose health records every request, shared by the fire and explosion tests.
namespace FireTesting {

using Engine::Vector3;
using MainProject::FirePart::FlameState;
using MainProject::FirePart::FlammableObject;
using MainProject::UnitPart::HealthChangeRequest;

/// A health that keeps every request it gets.
class RecordingHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    float MaxHealth() const override { return 1000; }
    float CurrentHealth() const override { return 1000; }
    void DoChange(HealthChangeRequest& request) override { requests.push_back(request); }
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return false; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Vector3 CustomParticlesRotation() const override { return {}; }

    float Taken() const {
        float sum = 0;
        for (const HealthChangeRequest& request : requests) {
            sum += request.Value;
        }
        return sum;
    }

    std::vector<HealthChangeRequest> requests;

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

/// A unit in the world: a recording health, `colliders` balls of radius 0.5 on its object, and a body
/// (kinematic unless `dynamic`; a dynamic one floats, so only a push moves it).
struct Unit {
    Engine::SceneObject* object = nullptr;
    Testing::FakeUnit* unit = nullptr;
    RecordingHealth* health = nullptr;
    Engine::Rigidbody* body = nullptr;
};

class FireTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("effects/Flames", R"({"type": "Template", "root": {"name": "Flames",
            "components": [{"type": "ParticleSystem", "Looping": true, "StartLifetime": 0.5}]}})");
        content.Write("effects/Heat", R"({"type": "Template", "root": {"name": "Heat",
            "components": [{"type": "ParticleSystem", "Looping": true, "StartLifetime": 0.5}]}})");
        content.Write("effects/Smoke", R"({"type": "Template", "root": {"name": "Smoke",
            "components": [{"type": "ParticleSystem", "Looping": false, "Duration": 0.2,
                            "StartLifetime": 0.2}]}})");
        // A real looping clip, so the fire sound stays its channel's active event while it burns.
        std::filesystem::create_directories(content.Root() / "sounds");
        std::filesystem::copy_file(std::filesystem::path(TOWNHOLD_CONTENT_DIR) / "sounds/combat/Hit1.wav",
                                   content.Root() / "sounds/Crackle.wav");
        content.Write("sounds/Fire", R"({"type": "SoundEventConfig",
            "ClipSets": [{"PlayType": 0, "OrderType": 10, "Clips": ["sounds/Crackle"]}]})");
        content.Write("sounds/Boom", R"({"type": "SoundEventConfig",
            "ClipSets": [{"PlayType": 0, "OrderType": 0, "Clips": ["sounds/Crackle"]}]})");
        content.Write("materials/Wood", R"({"type": "Material",
            "colors": {"_BaseColor": [0.8, 0.4, 0.2, 1], "_OutlineColor": [0, 0, 0, 0.5]}})");
        content.Write("shakes/Untimed", R"({"type": "OffsetShakeConfig", "Offset": [0, 0, -0.3]})");
        content.Write("templates/Barrel", R"({"type": "Template", "root": {"name": "Barrel",
            "components": [{"type": "FlammableObject", "heatLevel": 0, "damage": 0},
                           {"type": "ExplosionObject", "damage": 100, "sphereCastRadius": 5}]}})");
        WriteExtraContent();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        fire = MainProject::InGameContext::Current->FlammableController;
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// Every file must be written before the first load: a write forgets the loaded assets.
    virtual void WriteExtraContent() {}

    /// A flammable with the given authored fields; `prepare` adds what must be there before it wakes.
    FlammableObject& MakeFlammable(const std::string& name, Vector3 position,
                                   const std::string& fields = "{}",
                                   const std::function<void(Engine::SceneObject&)>& prepare = {}) {
        Engine::SceneObject& object = Make(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        if (prepare) {
            prepare(object);
        }
        auto& flammable = object.AddComponent<FlammableObject>();
        Engine::ReadContext context("test");
        Engine::ReadFields(flammable, Engine::Json::parse(fields), context);
        object.SetActive(true);
        return flammable;
    }

    /// A cube renderer with the wooden material.
    static Engine::MeshRenderer& AddWood(Engine::SceneObject& object) {
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        Engine::ReadContext context("test");
        Engine::ReadFields(renderer, Engine::Json::parse(R"({"Materials": ["materials/Wood"]})"), context);
        return renderer;
    }

    Unit MakeUnit(const std::string& name, Vector3 position, int colliders = 1, bool dynamic = false) {
        Unit made;
        made.object = &Make(name);
        made.object->GetTransform().SetPosition(position);
        made.unit = &made.object->AddComponent<Testing::FakeUnit>();
        made.health = &made.object->AddComponent<RecordingHealth>();
        for (int i = 0; i < colliders; ++i) {
            made.object->AddComponent<Engine::SphereCollider>();
        }
        made.body = &made.object->AddComponent<Engine::Rigidbody>();
        made.body->IsKinematic = !dynamic;
        made.body->UseGravity = false;
        return made;
    }

    /// Step whole seconds of game time at 60 frames a second.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// The effect playing under the object ("" for none).
    static std::string EffectUnder(const FlammableObject& flammable) {
        for (Engine::Transform* child : flammable.GetTransform().Children()) {
            const auto* system = child->GetObject().GetComponent<Engine::ParticleSystem>();
            if (system != nullptr && child->GetObject().IsActiveInHierarchy() && system->IsEmitting()) {
                return child->GetObject().Name();
            }
        }
        return "";
    }

    /// Effect instances made so far, wherever they are.
    static int EffectsMade() {
        return static_cast<int>(Engine::Find::ObjectsOfType<Engine::ParticleSystem>(true).size());
    }

    /// Active effects at the top of the scene with this name.
    static int LooseEffects(const std::string& name) {
        int count = 0;
        for (const Engine::ParticleSystem* system :
             Engine::Find::ObjectsOfType<Engine::ParticleSystem>(false)) {
            if (system->GetObject().Name() == name && system->GetTransform().Parent() == nullptr) {
                ++count;
            }
        }
        return count;
    }

    Testing::ContentFolder content;
    MainProject::FirePart::FlammableController* fire = nullptr;
};

}  // namespace FireTesting
