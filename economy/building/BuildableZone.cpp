/*
 * Runs a paid build zone from its price blocks to the reveal of its buildings, and keeps its
 * progress in a save record. Enabling hides the buildings, creates the blocks and then lays the
 * recorded counts over them; disabling does the reverse, recording the counts before the blocks
 * go. While a unit is inside, Update picks a payable block and pays batches until all blocks reach
 * zero, which starts the closing routine. The record is the link between these phases, since the
 * blocks exist only while the zone is enabled.
 */
#include "economy/building/BuildableZone.h"

#include <algorithm>
#include <limits>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/building/IBuildingBase.h"
#include "economy/repair/PunchableElementBase.h"
#include "economy/saves/GameSaveData.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BuildableZone);

namespace {

void GrowFromZero(Engine::Transform& transform, float duration, const Engine::AnimationCurve& curve) {
    transform.SetLocalScale(Engine::Vector3::Zero());
    Engine::TweenHandle grow = Engine::Tweens::Scale(transform, 1.0f, duration);
    // An empty curve leaves the tween's default ease in place.
    if (!curve.Keys().empty()) {
        grow.SetEase(curve);
    }
}

// Fits a count into the record's 16 bits: -3 is stored as 0 and 70000 as 65535.
uint16_t ToSaved(int count) {
    return static_cast<uint16_t>(
        std::clamp(count, 0, static_cast<int>(std::numeric_limits<uint16_t>::max())));
}

}  // namespace

// A zone under a parent called "Farm" saves as "Farmsrrbrz". The name is cached on first use, so
// renaming the parent later does not change the key within this run.
std::string BuildableZone::GetSaveName() const {
    if (saveName.empty()) {
        const Engine::Transform* parent = GetTransform().Parent();
        saveName = (parent != nullptr ? parent->GetObject().Name() : GetObject().Name()) + SAVE_NAME_SUFFIX;
    }
    return saveName;
}

int BuildableZone::RemainingCount() const {
    if (isCompleted) {
        return 0;
    }
    int remaining = 0;
    // The block list is empty while the zone is switched off, so the sum then comes from the
    // recorded counts.
    if (currencyBlocks.empty()) {
        for (const uint16_t count : saveData.EstimatedResources) {
            remaining += count;
        }
        return remaining;
    }
    for (const Engine::Ref<BuildableCurrencyBlock>& entry : currencyBlocks) {
        if (const BuildableCurrencyBlock* block = entry.Get()) {
            remaining += std::max(block->CurrentCount(), 0);
        }
    }
    return remaining;
}

void BuildableZone::Awake() {
    // The record is reset before the base class wakes; resetting it afterwards would wipe any
    // record loaded during that call.
    saveData = BuildableZoneSaveData();
    SavableObjectBase::Awake();
}

// The order matters: buildings are hidden first because ApplySaveData may show them again for a
// paid zone, and the blocks must exist before the recorded counts can be put on them.
void BuildableZone::OnEnable() {
    GrowFromZero(GetTransform(), hideDelay, showCurve);
    for (const Engine::Ref<Engine::SceneObject>& entry : completeBuildings) {
        Engine::SceneObject* building = entry.Get();
        if (building == nullptr) {
            continue;
        }
        // A building with its own IBuildingBase decides how to look inactive; a plain object is
        // simply switched off.
        if (IBuildingBase* revealed = building->GetComponent<IBuildingBase>()) {
            revealed->MakeInactive();
        } else {
            building->SetActive(false);
        }
    }
    playerCurrency = Game::CurrencyController.get();
    BuildBlocks();
    // What the zone held when it was switched off (or what its record brought) comes back, so a
    // switch off and on never loses a payment nor asks a paid zone to be paid again.
    ApplySaveData();
}

void BuildableZone::BuildBlocks() {
    const std::vector<Engine::Vector3>* offsets = nullptr;
    // The first layout whose length equals the number of price entries wins: a price of two
    // entries takes the first list with two offsets. With no match, every pooled block sits at the
    // anchor's origin.
    for (const CurrencyBlockOffsetInfo& entry : currencyOffsets) {
        if (entry.Offsets.size() == buildInfos.size()) {
            offsets = &entry.Offsets;
            break;
        }
    }
    currencyBlocks.clear();
    for (size_t k = 0; k < buildInfos.size(); ++k) {
        const BuildableInfo& info = buildInfos[k];
        BuildableCurrencyBlock* block = info.CustomCurrencyBlock.Get();
        if (block == nullptr) {
            Engine::SceneObject* anchor = currencyBlocksAnchor.Get();
            const Engine::Vector3 place = offsets != nullptr ? (*offsets)[k] : Engine::Vector3::Zero();
            block = InGameContext::LevelObjectsPool().Pop(
                currencyBlockTemplate, anchor != nullptr ? &anchor->GetTransform() : &GetTransform(), place,
                Engine::Quaternion::Identity());
            if (block == nullptr) {
                // A skipped entry leaves currencyBlocks shorter than buildInfos, so an index into
                // one list need not fit the other.
                continue;
            }
            block->Initialize(info);
            // Only pooled blocks carry this mark. ReleaseBlocks returns those and leaves blocks
            // placed in the scene where they are.
            block->SetPushToCache(true);
        } else {
            block->Initialize(info);
        }
        currencyBlocks.emplace_back(block);
    }
}

void BuildableZone::OnDisable() {
    payment.ForgetUnit();
    activeBlock = nullptr;
    // Counts are read from the blocks, so they must be recorded before ReleaseBlocks empties the
    // list.
    RecordCounts();
    ReleaseBlocks();
}

void BuildableZone::ReleaseBlocks() {
    for (const Engine::Ref<BuildableCurrencyBlock>& entry : currencyBlocks) {
        BuildableCurrencyBlock* block = entry.Get();
        if (block != nullptr && block->PushToCache()) {
            InGameContext::LevelObjectsPool().Push(&block->GetObject());
        }
    }
    currencyBlocks.clear();
}

void BuildableZone::RecordCounts() {
    saveData.IsCompleted = isCompleted;
    // With no blocks the counts recorded earlier stay, so a save made while the zone is switched
    // off does not erase them.
    if (isCompleted || currencyBlocks.empty()) {
        return;
    }
    saveData.EstimatedResources.clear();
    for (const Engine::Ref<BuildableCurrencyBlock>& entry : currencyBlocks) {
        const BuildableCurrencyBlock* block = entry.Get();
        // A block that no longer exists still writes a 0, which keeps the later counts at their
        // own index.
        saveData.EstimatedResources.push_back(ToSaved(block != nullptr ? block->CurrentCount() : 0));
    }
}

void BuildableZone::ApplySaveData() {
    if (saveData.IsCompleted) {
        ShowCompletedAtOnce();
        return;
    }
    // Blocks beyond the record's length keep the full price from Initialize: a record of {3} on
    // two blocks of 10 gives 3 and 10.
    const size_t count = std::min(saveData.EstimatedResources.size(), currencyBlocks.size());
    for (size_t k = 0; k < count; ++k) {
        if (BuildableCurrencyBlock* block = currencyBlocks[k].Get()) {
            block->SetCurrentCount(saveData.EstimatedResources[k]);
        }
    }
}

// Reaches the same end state as WaitAndDisable, but without delays, tweens, effects or sounds.
void BuildableZone::ShowCompletedAtOnce() {
    isCompleted = true;
    for (const Engine::Ref<Engine::SceneObject>& entry : completeBuildings) {
        Engine::SceneObject* building = entry.Get();
        if (building == nullptr) {
            continue;
        }
        building->SetActive(true);
        if (IBuildingBase* revealed = building->GetComponent<IBuildingBase>()) {
            revealed->Activate();
        }
    }
    for (const Engine::Ref<PunchableElementBase>& entry : additionalPunchables) {
        PunchableElementBase* punchable = entry.Get();
        if (punchable != nullptr && punchable->DeactivateOnHide()) {
            punchable->GetObject().SetActive(false);
        }
    }
    GetObject().SetActive(false);
}

void BuildableZone::Load() {
    const GameSaveData* channel = GetSpecificSaveData();
    const BuildableZoneSaveData* record =
        channel != nullptr ? channel->FindBuildableZone(GetSaveName()) : nullptr;
    if (record == nullptr) {
        return;
    }
    saveData = *record;
    // Before the zone is enabled there are no blocks to change; the copied record then waits for
    // OnEnable, which applies it again.
    ApplySaveData();
}

void BuildableZone::UpdateSavableData() {
    RecordCounts();
    if (GameSaveData* channel = GetSpecificSaveData()) {
        channel->AddBuildableZone(GetSaveName(), saveData);
    }
}

void BuildableZone::OnTriggerEnter(Engine::Collider& other) {
    payment.OnTriggerEnter(other);
}

void BuildableZone::OnTriggerExit(Engine::Collider& other) {
    payment.OnTriggerExit(other);
}

BuildableCurrencyBlock* BuildableZone::FindActiveBlock() const {
    if (playerCurrency == nullptr) {
        return nullptr;
    }
    // Price order decides, but a block whose currency the player lacks is passed over, so a later
    // entry can be paid before an earlier one.
    for (const Engine::Ref<BuildableCurrencyBlock>& entry : currencyBlocks) {
        BuildableCurrencyBlock* block = entry.Get();
        if (block != nullptr && block->CurrentCount() > 0 &&
            playerCurrency->GetCount(block->Currency()) > 0) {
            return block;
        }
    }
    return nullptr;
}

void BuildableZone::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    Engine::SceneObject* punched = punchTransform.Get();
    // Runs before the check for a unit, so a punch already under way goes on after the unit
    // leaves.
    punches.Update(deltaTime, punched != nullptr ? &punched->GetTransform() : nullptr, punchCurve, punchTime);
    if (payment.Unit() == nullptr) {
        return;
    }
    BuildableCurrencyBlock* block = FindActiveBlock();
    activeBlock = block;
    // The tick is asked for only when there is a block to pay.
    if (block != nullptr && payment.TickDue(deltaTime, unloadingDelay)) {
        PayBatch(*block);
    }
}

void BuildableZone::PayBatch(BuildableCurrencyBlock& block) {
    // The smallest of three limits: with 3 owned, 10 still to pay and a batch of 5, 3 are taken.
    // FindActiveBlock has already made sure that the first two are above zero.
    const int paid = std::min({playerCurrency->GetCount(block.Currency()), block.CurrentCount(),
                               payment.BatchSize(unloadingsInfo)});
    block.RemoveCount(paid);
    punches.Queue();
    // The unit is not null here, because Update returns early without one.
    ZonePayment::Take(*playerCurrency, block, paid, itemPutConfig, payment.Unit()->GetTransform().Position(),
                      targetToFly.Get());
    if (block.CurrentCount() <= 0) {
        const bool allPaid = std::all_of(currencyBlocks.begin(), currencyBlocks.end(),
                                         [](const Engine::Ref<BuildableCurrencyBlock>& entry) {
                                             const BuildableCurrencyBlock* other = entry.Get();
                                             // A block that no longer exists counts as paid, so it
                                             // cannot hold up completion.
                                             return other == nullptr || other->CurrentCount() <= 0;
                                         });
        if (allPaid) {
            for (const Engine::Ref<PunchableElementBase>& entry : additionalPunchables) {
                if (PunchableElementBase* punchable = entry.Get()) {
                    punchable->StopPunch();
                }
            }
            ZonePayment::PlayUiSound(completedSoundConfig);
            StartRoutine(WaitAndDisable(COMPLETE_DELAY));
            // Set at once, although the buildings appear only after the delay. A save or
            // switch-off during that wait therefore records the zone as paid, and the next enable
            // shows the buildings directly.
            isCompleted = true;
        }
    } else {
        for (const Engine::Ref<PunchableElementBase>& entry : additionalPunchables) {
            if (PunchableElementBase* punchable = entry.Get()) {
                punchable->DoPunch();
            }
        }
    }
    // Raised after the counts and isCompleted have changed, so listeners read the new state.
    OnChange.Raise();
}

Engine::Routine BuildableZone::WaitAndDisable(float delay) {
    Engine::Transform& zone = GetTransform();
    // The grow tween from OnEnable may still be running and would fight the shrink over the same
    // scale. Setting full scale next gives the shrink a fixed start.
    Engine::Tweens::Kill(&zone);
    zone.SetLocalScale(Engine::Vector3::One());
    Engine::TweenHandle shrink = Engine::Tweens::Scale(zone, 0.0f, hideDelay);
    if (!hideCurve.Keys().empty()) {
        shrink.SetEase(hideCurve);
    }
    co_await Engine::WaitSeconds{delay};

    for (const Engine::Ref<Engine::SceneObject>& entry : completeBuildings) {
        Engine::SceneObject* building = entry.Get();
        if (building == nullptr) {
            continue;
        }
        building->SetActive(true);
        IBuildingBase* revealed = building->GetComponent<IBuildingBase>();
        if (revealed != nullptr) {
            revealed->Activate();
        }
        // Plain objects always grow in; a building with IBuildingBase does so only when it asks
        // for it.
        if (revealed == nullptr || revealed->AppearFromScale()) {
            GrowFromZero(building->GetTransform(), hideDelay, Engine::AnimationCurve());
        }
    }
    for (const AdditionalBuildingInfo& effect : aditionalEffects) {
        if (effect.Particle != nullptr) {
            Engine::SceneObject* at = effect.ParticleTarget.Get();
            InGameContext::LevelParticlesPool().Pop(effect.Particle,
                                                    at != nullptr ? &at->GetTransform() : nullptr, true);
        }
        ZonePayment::PlayUiSound(effect.SoundConfig);
    }
    // With the defaults this waits 0.5 - 0.5 + 0.1 = 0.1 s more; a hideDelay of 0.3 would make it
    // 0.3 s.
    co_await Engine::WaitSeconds{delay - hideDelay + SWITCH_OFF_MARGIN};
    // Switching off leads to OnDisable, which records the completed state and returns the pooled
    // blocks, so it comes last.
    GetObject().SetActive(false);
}

}  // namespace MainProject
