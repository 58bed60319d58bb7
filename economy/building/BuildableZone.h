#pragma once

#include <string>
#include <vector>

#include "economy/building/BuildableInfo.h"
#include "economy/building/ZonePayment.h"
#include "economy/saves/SavableObjectBase.h"
#include "economy/saves/format/BuildableZoneSaveData.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
class PlayerCurrencyController;
}

namespace MainProject {

class BuildableCurrencyBlock;
class PunchableElementBase;

/// A trigger area on the ground with one price block per currency of its price. While the player's
/// unit stands still inside, every tick takes a batch of the first unpaid block's currency (the batch
/// grows with the time stood still) and flies one visual per batch. Paid in full, the zone shrinks
/// away and reveals its buildings. It keeps its remaining counts, or that it is paid, across plays.
class BuildableZone : public SavableObjectBase {
public:
    /// The build-zone channel.
    static constexpr int SAVE_MASK = 8;
    /// Appended to the parent's (or the zone's own) name to make its save name.
    static constexpr const char* SAVE_NAME_SUFFIX = "srrbrz";
    /// Seconds of game time between the last batch and the reveal of the buildings.
    static constexpr float COMPLETE_DELAY = 0.5f;
    /// Seconds of game time the zone's object stays on after the shrink, with the defaults.
    static constexpr float SWITCH_OFF_MARGIN = 0.1f;

    using UnloadingInfo = ZonePayment::UnloadingInfo;

    /// Where the blocks sit under the anchor for a price of `Offsets.size()` entries.
    struct CurrencyBlockOffsetInfo {
        bool Draw = false;                     ///< editor hint only
        std::vector<Engine::Vector3> Offsets;  ///< local positions, one per block

        template <class V>
        void VisitFields(V& visit) {
            visit("Draw", Draw);
            visit("Offsets", Offsets);
        }
    };

    /// An effect played when the buildings appear.
    struct AdditionalBuildingInfo {
        const Engine::Template* Particle = nullptr;  ///< from the particle pool, back by itself
        Engine::Ref<Engine::SceneObject> ParticleTarget;
        const SoundPart::SoundEventConfig* SoundConfig = nullptr;  ///< may be empty

        template <class V>
        void VisitFields(V& visit) {
            visit("Particle", Particle);
            visit("ParticleTarget", ParticleTarget);
            visit("SoundConfig", SoundConfig);
        }
    };

    /// The price is paid; read by the level script.
    bool IsCompleted() const { return isCompleted; }
    /// The price blocks, one per price entry, while the zone is enabled.
    const std::vector<Engine::Ref<BuildableCurrencyBlock>>& CurrencyBlocks() const { return currencyBlocks; }
    const std::vector<BuildableInfo>& BuildInfos() const { return buildInfos; }
    /// What the zone would write or last applied.
    const BuildableZoneSaveData& SaveData() const { return saveData; }
    /// The sum of the blocks' counts still to pay (of the last recorded counts while switched off).
    int RemainingCount() const;
    /// The objects revealed on completion.
    const std::vector<Engine::Ref<Engine::SceneObject>>& CompleteBuildings() const {
        return completeBuildings;
    }
    /// The player's unit is inside.
    bool HasUnit() const { return payment.Unit() != nullptr; }
    int PunchCount() const { return punches.Count(); }

    std::string GetSaveName() const override;
    int GetMask() const override { return SAVE_MASK; }
    void Load() override;
    void UpdateSavableData() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("currencyBlockTemplate", currencyBlockTemplate);
        visit("currencyBlocksAnchor", currencyBlocksAnchor);
        visit("buildInfos", buildInfos);
        visit("punchTransform", punchTransform);
        visit("punchCurve", punchCurve);
        visit("punchTime", punchTime);
        visit("itemPutConfig", itemPutConfig);
        visit("completedSoundConfig", completedSoundConfig);
        visit("unloadingsInfo", unloadingsInfo);
        visit("completeBuildings", completeBuildings);
        visit("additionalPunchables", additionalPunchables);
        visit("targetToFly", targetToFly);
        visit("aditionalEffects", aditionalEffects);
        visit("unloadingDelay", unloadingDelay);
        visit("hideDelay", hideDelay);
        visit("hideCurve", hideCurve);
        visit("showCurve", showCurve);
        visit("currencyOffsets", currencyOffsets);
    }

private:
    /// The first block with something to pay that the player has currency for, or null.
    BuildableCurrencyBlock* FindActiveBlock() const;
    void PayBatch(BuildableCurrencyBlock& block);
    void BuildBlocks();
    void ReleaseBlocks();
    /// Applies a record's counts to the blocks, or the completed state.
    void ApplySaveData();
    void ShowCompletedAtOnce();
    void RecordCounts();
    Engine::Routine WaitAndDisable(float delay);

protected:
    // Authored fields and state: protected, so tests can set them as a scene file would.
    bool isCompleted = false;
    Engine::TemplateRef<BuildableCurrencyBlock> currencyBlockTemplate;
    Engine::Ref<Engine::SceneObject> currencyBlocksAnchor;
    std::vector<Engine::Ref<BuildableCurrencyBlock>> currencyBlocks;
    std::vector<BuildableInfo> buildInfos;
    ZonePayment payment;  // forgets the unit on disable
    PlayerCurrencyController* playerCurrency = nullptr;
    Engine::Ref<Engine::SceneObject> punchTransform;
    Engine::AnimationCurve punchCurve;  // scale factor over the punch's seconds
    float punchTime = 0.3f;             // seconds of one punch, > 0
    const SoundPart::SoundEventConfig* itemPutConfig = nullptr;
    const SoundPart::SoundEventConfig* completedSoundConfig = nullptr;
    std::vector<UnloadingInfo> unloadingsInfo;
    std::vector<Engine::Ref<Engine::SceneObject>> completeBuildings;
    std::vector<Engine::Ref<PunchableElementBase>> additionalPunchables;  // punched on each batch
    Engine::Ref<Engine::SceneObject> targetToFly;  // empty: the active block's visual point
    std::vector<AdditionalBuildingInfo> aditionalEffects;
    float unloadingDelay = 0.086f;  // seconds between ticks, > 0
    ZonePunches punches;
    Engine::Ref<BuildableCurrencyBlock> activeBlock;
    float hideDelay = 0.5f;  // seconds of the grow and shrink tweens
    Engine::AnimationCurve hideCurve;
    Engine::AnimationCurve showCurve;
    std::vector<CurrencyBlockOffsetInfo> currencyOffsets;
    mutable std::string saveName;  // computed on first use
    BuildableZoneSaveData saveData;
};

}  // namespace MainProject
