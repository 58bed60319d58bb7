#pragma once

#include <vector>

#include "economy/mining/IMiningObstacle.h"
#include "frame/ids/ITeam.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Collider;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject {

/// The look of a fence: one visual per health range, a tilt away from whoever hits it, effects and a
/// sound when the look changes, and a collision shape that exists only while the fence stands. It
/// hides resource nodes from miners and blocks a zombie's line to its target.
///
/// Space damages and B heals every fence by 25: a test hook the headless runs use.
class FenceBase : public Engine::Component, public ITeam, public IMiningObstacle {
public:
    static constexpr float TEST_KEY_HEALTH = 25.0f;  ///< health points per test key press
    static constexpr float GROW_TIME = 0.2f;         ///< seconds: a new look grows from 0 to 1
    static constexpr float SHRINK_TIME = 0.5f;       ///< seconds: the old look shrinks to 0, then goes off

    /// One look: shown while the health fraction is at most `FromPercent` and above the next look's.
    struct HealthInfo {
        float FromPercent = 1;                    ///< health fraction, 0 to 1
        Engine::Ref<Engine::SceneObject> Visual;  ///< none: the fence shows nothing of its own

        template <class V>
        void VisitFields(V& visit) {
            visit("FromPercent", FromPercent);
            visit("Visual", Visual);
        }
    };

    const TeamConfig* Team() const override { return teamConfig; }
    /// A fence's team is authored: setting it does nothing.
    void SetTeam(const TeamConfig*) override {}

    /// The index of the look shown; -1 before the first.
    int LastVisualId() const { return lastVisualId; }
    UnitPart::IHealth* Health() const { return health.Get(); }
    /// The part that is punched and tilted.
    Engine::Transform& VisualAnchor() const;

    /// Heals the fence to full (every fence starts whole until a saved health is set) and shows its look.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("visualAnchor", visualAnchor);
        visit("punchRotationAngle", punchRotationAngle);
        visit("punchTime", punchTime);
        visit("punchScale", punchScale);
        visit("selfCollider", selfCollider);
        visit("healthInfos", healthInfos);
        visit("teamConfig", teamConfig);
        visit("changeEffect", changeEffect);
        visit("breakEffect", breakEffect);
        visit("buildEffect", buildEffect);
        visit("changeSoundConfig", changeSoundConfig);
        visit("target", target);
    }

private:
    void OnHealthChange(const UnitPart::HealthChangeEvent& change);
    void UpdateVisual(bool force, bool underBreak);
    void Punch(const Engine::Transform& attacker);
    void UpdateCollider();
    void PopEffect(const Engine::Template* effect) const;
    void ApplyTestKeys();

    Engine::Ref<Engine::SceneObject> visualAnchor;  // unset: the fence's own object
    float punchRotationAngle = -8;                  // degrees about the local x axis
    float punchTime = 0.3f;                         // seconds, each half of the punch
    Engine::Vector3 punchScale = Engine::Vector3::One();
    Engine::Ref<Engine::Collider> selfCollider;  // unset: the first collider on the fence's object
    std::vector<HealthInfo> healthInfos;         // from the whole fence to the broken one
    Engine::Ref<UnitPart::IHealth> health;
    int lastVisualId = -1;
    const TeamConfig* teamConfig = nullptr;
    const Engine::Template* changeEffect = nullptr;  // gates the two effects below
    const Engine::Template* breakEffect = nullptr;
    const Engine::Template* buildEffect = nullptr;
    const SoundPart::SoundEventConfig* changeSoundConfig = nullptr;
    Engine::Ref<Engine::SceneObject> target;  // the unit the test keys act for; unset: no origin
};

}  // namespace MainProject
