/*
 * Runs a mining node that starts as one whole heap and breaks up into separately damaged parts.
 * Restore splits the node's health into equal shares, and each loss is charged to the live part
 * nearest the strike, while the node's own health still decides death. The wholed flag separates
 * two states: whole, with one visual and the base collider, and broken up, with a visual step and
 * a collider per part. UpdateVisual makes the switch when a part first leaves step 0, so it has to
 * run before UpdateCollision.
 */
#include "economy/mining/MiningObjectAssembled.h"

#include <cmath>
#include <limits>

#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/UnitTypeConfig.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

using Engine::Vector3;

TOWNHOLD_COMPONENT(MiningObjectAssembled);

namespace {

void SetVisualsActive(const std::vector<Engine::Ref<Engine::SceneObject>>& visuals, bool active) {
    for (const Engine::Ref<Engine::SceneObject>& visual : visuals) {
        if (Engine::SceneObject* object = visual.Get()) {
            object->SetActive(active);
        }
    }
}

void SetColliderOn(const Engine::Ref<Engine::Collider>& collider, bool on) {
    if (Engine::Collider* shape = collider.Get()) {
        shape->SetEnabled(on);
    }
}

}  // namespace

// The result is a point in world space: Offset is local to origin, so the point follows the node
// when it is moved or turned.
Vector3 AssembledPartInfo::GetOffset(const Engine::Transform& origin) const {
    return origin.TransformPoint(Offset);
}

// Returns -1 when no part has health left, and the lower index on a tie, because only a strictly
// smaller distance replaces the best.
int MiningObjectAssembled::ClosestLivePart(Vector3 point) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < assembledParts.size(); ++i) {
        const AssembledPartInfo& part = assembledParts[i];
        if (part.HealthCount <= 0.0f) {
            continue;
        }
        const float distance = Vector3::Distance(point, part.GetOffset(GetTransform()));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Vector3 MiningObjectAssembled::PartPointOr(int part, Vector3 fallback) const {
    return part >= 0 ? assembledParts[static_cast<size_t>(part)].GetOffset(GetTransform()) : fallback;
}

Vector3 MiningObjectAssembled::GetLookPoint(Vector3 origin) const {
    if (wholed) {
        return GetTransform().Position();
    }
    return PartPointOr(ClosestLivePart(origin), GetTransform().Position());
}

Vector3 MiningObjectAssembled::GetClosestCenter(Vector3 position) const {
    return PartPointOr(ClosestLivePart(position), GetTransform().Position());
}

void MiningObjectAssembled::Restore() {
    UnitPart::IHealth* current = Health();
    const size_t parts = assembledParts.size();
    float maximum = current != nullptr ? current->MaxHealth() : 0.0f;
    if (parts > 0) {
        // Every part gets the same whole share: the maximum is raised to the next multiple.
        const float count = static_cast<float>(parts);
        // With a maximum of 100 and 3 parts the remainder is 1, so the maximum becomes 3 * (33 +
        // 1) = 102 and each part gets 34; a maximum of 99 divides evenly and stays.
        if (std::fmod(maximum, count) != 0.0f) {
            maximum = count * (std::floor(maximum / count) + 1.0f);
            if (auto* unitHealth = dynamic_cast<UnitPart::UnitHealth*>(current)) {
                unitHealth->ChangeMaxHealth(maximum);
            }
        }
    }
    if (current != nullptr) {
        // Reads MaxHealth again so that a maximum raised just above is filled completely.
        UnitPart::HealthExtensions::DoHeal(current, current->MaxHealth(), InGameObjectIdProxy());
    }
    for (AssembledPartInfo& part : assembledParts) {
        part.HealthCount = parts > 0 ? maximum / static_cast<float>(parts) : 0.0f;
        part.CurrentVisualIndex = 0;
    }
    for (const AssembledPartInfo& part : assembledParts) {
        SetColliderOn(part.Collider, false);
    }
    wholed = true;
    UpdateVisual();
    UpdateCollision();
}

void MiningObjectAssembled::UpdateCollision() {
    // The base collider still covers the heap; the part colliders, switched off by Restore, wait
    // for the break-up.
    if (wholed) {
        return;
    }
    for (const AssembledPartInfo& part : assembledParts) {
        SetColliderOn(part.Collider, part.HealthCount > 0.0f);
    }
}

void MiningObjectAssembled::UpdateVisual() {
    if (wholed) {
        bool damaged = false;
        for (const AssembledPartInfo& part : assembledParts) {
            damaged = damaged || part.CurrentVisualIndex > 0;
        }
        // Until some part has left step 0, the part visuals are not touched at all.
        if (!damaged) {
            return;
        }
        // The first damaged part breaks the heap up: from now on only the parts show and collide.
        wholed = false;
        if (Engine::SceneObject* whole = wholedVisual.Get()) {
            whole->SetActive(false);
        }
        SetColliderOn(selfCollider, false);
    }
    for (const AssembledPartInfo& part : assembledParts) {
        for (size_t i = 0; i < part.StepVisuals.size(); ++i) {
            if (static_cast<int>(i) != part.CurrentVisualIndex) {
                SetVisualsActive(part.StepVisuals[i].Visuals, false);
            }
        }
        if (part.CurrentVisualIndex >= 0 &&
            part.CurrentVisualIndex < static_cast<int>(part.StepVisuals.size())) {
            SetVisualsActive(part.StepVisuals[static_cast<size_t>(part.CurrentVisualIndex)].Visuals, true);
        }
    }
}

void MiningObjectAssembled::HealthOnOnChange(const UnitPart::HealthChangeEvent& change) {
    if (change.CurrentHealth >= change.CurrentHealthBefore) {
        return;
    }
    if (const int struck = ClosestLivePart(change.ChangePoint); struck >= 0) {
        // The count may drop below 0: a part with 34 left that takes 40 ends at -6. The excess is
        // not passed to another part, and ClosestLivePart skips this one from then on.
        assembledParts[static_cast<size_t>(struck)].HealthCount -= change.ChangeValue;
    }
    PunchOnHit();

    for (AssembledPartInfo& part : assembledParts) {
        for (int i = static_cast<int>(part.StepVisuals.size()) - 1; i >= 0; --i) {
            // The scan runs against the part's own health, not the node's, so these ceilings are
            // on the scale of one share, such as 34 of 102.
            if (part.StepVisuals[static_cast<size_t>(i)].MaxHealth < part.HealthCount) {
                continue;
            }
            if (i != part.CurrentVisualIndex) {
                part.CurrentVisualIndex = i;
                UpdateVisual();
                PopCrackParticle(part.GetOffset(GetTransform()));
                // DieForGood plays this same sound at zero health, so it is left out here to avoid
                // hearing it twice.
                if (change.CurrentHealth > 0.0f) {
                    PlaySound(deathSoundConfig);
                }
            }
            break;
        }
    }
    // Comes after the loop because UpdateVisual may just have cleared wholed; called earlier, it
    // would return at once and leave the newly shown parts without colliders.
    UpdateCollision();
    Reward(change);

    if (change.CurrentHealth <= 0.0f) {
        DieForGood(true);
    }
}

}  // namespace MainProject
