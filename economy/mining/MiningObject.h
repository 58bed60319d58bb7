#pragma once

#include "frame/currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {
class IHealth;
}

namespace MainProject {

/// A resource node (rock, tree, scrap heap) that mining tools strike for its currency. This is the
/// part that weapons and mining units read: its currency, the tool level it needs, where to look and
/// how close to stand, and whether it can be mined now.
class MiningObject : public Engine::Component {
public:
    /// The punch of `Shake`: scale offset, seconds, swings per second, elasticity.
    static constexpr float SHAKE_PUNCH = 0.2f;
    static constexpr float SHAKE_DURATION = 0.45f;
    static constexpr int SHAKE_VIBRATO = 9;
    static constexpr float SHAKE_ELASTICITY = 1.0f;

    MainProject::CurrencyType CurrencyType() const { return currencyType; }
    /// The mining tool level the node needs.
    int RequiredLevel() const { return requiredLevel; }
    /// Units: a unit mines the node only from closer than this.
    float MineDistance() const { return mineDistance; }
    /// The node does not come back once mined out.
    bool OneOff() const { return !restore; }

    /// The node's object is active and its health above 0.
    virtual bool IsAvailable() const;
    /// Where a mining unit standing at `origin` looks.
    virtual Engine::Vector3 GetLookPoint(Engine::Vector3 origin) const;
    /// The point distances to the node are measured to, from `position`.
    virtual Engine::Vector3 GetClosestCenter(Engine::Vector3 position) const;
    /// Punches the node's visual: a tool too weak for it struck it.
    void Shake();

    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("RequiredLevel", requiredLevel);
        visit("CurrencyType", currencyType);
        visit("restore", restore);
        visit("visualRoot", visualRoot);
        visit("mineDistance", mineDistance);
    }

protected:
    /// The visual root: the set one, else the first child, else the node itself.
    Engine::Transform& VisualRoot() const;

    int requiredLevel = 0;  // >= 0
    MainProject::CurrencyType currencyType = MainProject::CurrencyType::None;
    bool restore = true;
    Engine::Ref<Engine::SceneObject> visualRoot;
    float mineDistance = 2.0f;  // units, > 0

private:
    mutable Engine::Ref<UnitPart::IHealth> health;  // fetched on first use when missing
};

}  // namespace MainProject
