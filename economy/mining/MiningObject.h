#pragma once

#include <vector>

#include "economy/mining/MiningVisuals.h"
#include "frame/currency/CurrencyType.h"
#include "frame/units/IUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class Collider;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace MainProject {
class PlayerCurrencyConfig;
class TeamConfig;
}  // namespace MainProject

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject {

class MiningObject;

/// (node): raised by a resource node.
using MiningObjectEvent = Engine::Event<MiningObject*>;

/// A resource node (rock, tree, scrap heap) that mining tools strike for its currency. Each loss of
/// health punches its look, may switch it to a more damaged step and, when the player's unit struck,
/// turns the damage into items that fly to the unit and each pay one currency. At zero health the node
/// either comes back after a delay or shrinks away for good (its mining zone records that).
///
/// It answers the unit interfaces with fixed values so that weapon code aimed at units can take it:
/// no id, no handles, never alive, never the player.
class MiningObject : public Engine::Component, public UnitPart::IUnit {
public:
    /// The punch of `Shake` and of every hit: scale offset, seconds, swings per second, elasticity.
    static constexpr float SHAKE_PUNCH = 0.2f;
    static constexpr float SHAKE_DURATION = 0.45f;
    static constexpr int SHAKE_VIBRATO = 9;
    static constexpr float SHAKE_ELASTICITY = 1.0f;
    /// Seconds of game time between two off-screen tests of a node waiting to come back.
    static constexpr float RESTORE_CHECK_INTERVAL = 0.5f;
    /// Seconds of game time between the shrink's start and the switch-off; longer than every pending
    /// currency payment (at most 1.15 × 0.5 s), so those all land first.
    static constexpr float DEACTIVATE_DELAY = 1.0f;

    /// One reward rule: every `DamageToItem` of damage by the player pays a batch of items.
    struct MineItemOptions {
        MainProject::CurrencyType CurrencyType = MainProject::CurrencyType::None;  ///< the currency paid
        int DamageToItem = 10;    ///< health points of damage per batch, > 0
        ItemCountRange Count;     ///< items per batch, drawn from x to y, both included
        float CurrentDamage = 0;  ///< damage gathered toward the next batch (run time only)

        template <class V>
        void VisitFields(V& visit) {
            visit("CurrencyType", CurrencyType);
            visit("DamageToItem", DamageToItem);
            visit("Count", Count);
        }
    };

    MiningObject() = default;

    /// Raised when a node that does not come back dies.
    MiningObjectEvent OnDisabled;
    /// Raised after the node's object was switched off for good.
    MiningObjectEvent OnDeactivated;

    MainProject::CurrencyType CurrencyType() const { return currencyType; }
    /// The mining tool level the node needs.
    int RequiredLevel() const { return requiredLevel; }
    /// Units: a unit mines the node only from closer than this.
    float MineDistance() const { return mineDistance; }
    /// The node does not come back once mined out.
    bool OneOff() const { return !restore; }
    /// The damage step shown, an index of the step table.
    int CurrentVisualIndex() const { return currentVisualIndex; }
    /// The reward rules with their gathered damage.
    const std::vector<MineItemOptions>& MineItems() const { return mineItems; }

    // ---- The unit interfaces, with the answers of something that is not a character ----
    const TeamConfig* Team() const override { return teamConfig; }
    void SetTeam(const TeamConfig*) override {}
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    int ProxyId() const override { return 0; }
    void ResetInObjectsPool() override {}
    void Initialize() override {}
    InGameObjectIdProxy CurrentObjectProxy() const override { return {}; }
    bool IsAlive() const override { return false; }
    ChangeAliveEvent& OnChangeAlive() override { return onChangeAlive; }
    const UnitPart::UnitTypeConfig* UnitType() const override { return unitType; }
    CarObject* CurrentCar() const override { return currentCar; }
    void SetCurrentCar(CarObject* car) override { currentCar = car; }
    UnitPart::UnitIdProxy CurrentUnitProxy() const override { return {}; }
    const BrainConfig* CurrentBrain() const override { return currentBrain; }
    void SetCurrentBrain(const BrainConfig* brain) override { currentBrain = brain; }

    /// The node's object is active and its health above 0.
    bool IsAvailable() const override;

    /// Where a mining unit standing at `origin` looks.
    virtual Engine::Vector3 GetLookPoint(Engine::Vector3 origin) const;
    /// The point distances to the node are measured to, from `position`.
    virtual Engine::Vector3 GetClosestCenter(Engine::Vector3 position) const;
    /// Punches the node's visual: a tool too weak for it struck it.
    void Shake();
    /// Switches the node's object off for good and tells the registry.
    void Deactivate();

    void Awake() override;
    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("RequiredLevel", requiredLevel);
        visit("CurrencyType", currencyType);
        visit("mineItems", mineItems);
        visit("restore", restore);
        visit("restoreOutOfCamera", restoreOutOfCamera);
        visit("disableOnDie", disableOnDie);
        visit("restoreDelay", restoreDelay);
        visit("visualRoot", visualRoot);
        visit("stepVisuals", stepVisuals);
        visit("collaidable", collaidable);
        visit("selfCollider", selfCollider);
        visit("yOffset", yOffset);
        visit("crashSoundConfig", crashSoundConfig);
        visit("itemPickConfig", itemPickConfig);
        visit("deathSoundConfig", deathSoundConfig);
        visit("mineDistance", mineDistance);
        visit("crackParticle", crackParticle);
        visit("dieCurve", dieCurve);
        visit("dieTime", dieTime);
        visit("teamConfig", teamConfig);
        visit("unitType", unitType);
    }

protected:
    /// Handles a loss of health: look, step, reward, death.
    virtual void HealthOnOnChange(const UnitPart::HealthChangeEvent& change);
    /// Shows the current step and hides the others.
    virtual void UpdateVisual();
    /// Heals fully and shows the first step.
    virtual void Restore();
    /// Makes the collider solid exactly while the node is available.
    virtual void UpdateCollision();

    /// The visual root: the set one, else the first child, else the node itself.
    Engine::Transform& VisualRoot() const;
    UnitPart::IHealth* Health() const;
    /// Completes the visual's tweens, punches it and plays the crash sound.
    void PunchOnHit();
    /// Pays the player's unit for the damage of one hit, at most one batch per rule.
    void Reward(const UnitPart::HealthChangeEvent& change);
    /// The death of a node that never comes back: sound, component off, shrink, `OnDisabled`.
    void DieForGood(bool shrink);
    /// Plays a crack effect from the level's particle pool.
    void PopCrackParticle(Engine::Vector3 position) const;
    static void PlaySound(const SoundPart::SoundEventConfig* sound);

    int requiredLevel = 0;  // tool level, >= 0
    MainProject::CurrencyType currencyType = MainProject::CurrencyType::None;
    std::vector<MineItemOptions> mineItems;
    bool restore = true;
    bool restoreOutOfCamera = true;
    bool disableOnDie = true;
    float restoreDelay = 5.0f;  // seconds of game time, >= 0
    Engine::Ref<Engine::SceneObject> visualRoot;
    std::vector<StepVisualInfo> stepVisuals;
    bool collaidable = true;
    Engine::Vector3 initialScale = Engine::Vector3::One();
    bool enableCollision = true;
    Engine::Ref<Engine::Collider> selfCollider;
    float yOffset = 1.0f;  // metres added to the middle of an item's flight
    int currentVisualIndex = 0;
    const SoundPart::SoundEventConfig* crashSoundConfig = nullptr;
    const SoundPart::SoundEventConfig* itemPickConfig = nullptr;
    const SoundPart::SoundEventConfig* deathSoundConfig = nullptr;
    const PlayerCurrencyConfig* currencyConfig = nullptr;
    float mineDistance = 2.0f;  // metres, > 0
    const Engine::Template* crackParticle = nullptr;
    Engine::AnimationCurve dieCurve;  // easing of the shrink over 0..1; no keys: linear
    float dieTime = 0.7f;             // seconds of game time, >= 0
    const TeamConfig* teamConfig = nullptr;

private:
    /// Margin of the off-screen test of the restore, in viewport units.
    const Engine::Vector2 visibleOffset{-0.2f, 1.2f};

    void SpawnFlyItems(MainProject::CurrencyType currency, Engine::Transform& to, int count);
    Engine::Routine WaitAndAddCurrency(MainProject::CurrencyType currency, float delay);
    Engine::Routine RestoreRoutine();
    Engine::Routine WaitAndDeactivate();
    void VisualRestore();

    mutable Engine::Ref<UnitPart::IHealth> health;  // fetched on first use when missing
    const UnitPart::UnitTypeConfig* unitType = nullptr;
    const BrainConfig* currentBrain = nullptr;
    CarObject* currentCar = nullptr;
    ChangeAliveEvent onChangeAlive;
};

}  // namespace MainProject
