/*
 * Keeps a list of the objects now faded for the followed body and updates it at intervals. Each
 * check asks the body what hides it, fades back what no longer does and fades out what newly does.
 * Setting a target checks at once; a missing or inactive body releases the list and disables the
 * component until a target is set or it is enabled again.
 */
#include "levelscript/camera/AlphaOverlappingController.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "levelscript/camera/AlphaOverlappingConfig.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AlphaOverlappingController);

namespace {

bool Contains(const std::vector<Engine::Ref<IAlphaChangeableObject>>& list,
              const IAlphaChangeableObject* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.Get() == item; });
}

/// A pooled occluder reads as gone: it restored itself when it was switched off.
bool IsLive(const Engine::Ref<IAlphaChangeableObject>& entry) {
    // The interface is not itself a component, hence the cast; an entry that is gone or is no
    // component counts as not live.
    const auto* component = dynamic_cast<const Engine::Component*>(entry.Get());
    return component != nullptr && component->IsActiveAndEnabled();
}

}  // namespace

void AlphaOverlappingController::Awake() {
    const auto* config = Game::GameConfig != nullptr ? Game::GameConfig->AlphaOverlappingConfig : nullptr;
    // Without a config the mask is 0, which selects no layers.
    alphaLayerMask = config != nullptr ? config->AlphaLayerMask.Value : 0;
    if (target.Get() == nullptr) {
        SetEnabled(false);
    }
}

void AlphaOverlappingController::SetNewTarget(IAlphaOverlappedTarget* newTarget) {
    target = newTarget;
    // A delay of 0 makes every update run a check.
    delayBetweenChecks = newTarget != nullptr ? newTarget->SearchDelay() : 0;
    Check();
    if (target.Get() != nullptr) {
        SetEnabled(true);
    }
}

void AlphaOverlappingController::Update() {
    currentDelay -= Engine::Time::DeltaTime();
    if (currentDelay <= 0) {
        Check();
    }
}

void AlphaOverlappingController::Check() {
    IAlphaOverlappedTarget* body = target.Get();
    const auto* bodyComponent = dynamic_cast<const Engine::Component*>(body);
    if (body == nullptr || bodyComponent == nullptr || !bodyComponent->IsActiveAndEnabled()) {
        ReleaseAll();
        SetEnabled(false);
        return;
    }
    currentDelay = delayBetweenChecks;
    currentTargets.clear();
    body->GetActiveTargets(currentTargets, alphaLayerMask);
    // Walking backwards keeps the indices still to be visited valid after an erase. If A and B are
    // faded and the search finds B and C, A fades back, B is left alone and C fades out.
    for (size_t i = activeObjects.size(); i-- > 0;) {
        // Held by value because the erase below would invalidate a reference into the list.
        const Engine::Ref<IAlphaChangeableObject> entry = activeObjects[i];
        if (!IsLive(entry)) {
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!Contains(currentTargets, entry.Get())) {
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            entry->SetAlphaState(false);
        }
    }
    for (const auto& found : currentTargets) {
        // Adding an object before the next one is tested also stops a duplicate search result from
        // being added twice.
        if (IsLive(found) && !Contains(activeObjects, found.Get())) {
            activeObjects.push_back(found);
            found->SetAlphaState(true);
        }
    }
}

void AlphaOverlappingController::ReleaseAll() {
    for (size_t i = activeObjects.size(); i-- > 0;) {
        const Engine::Ref<IAlphaChangeableObject> entry = activeObjects[i];
        activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
        if (IsLive(entry)) {
            entry->SetAlphaState(false);
        }
    }
    currentTargets.clear();
}

}  // namespace MainProject
