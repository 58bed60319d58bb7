/*
 * Runs the wanted list. Units enter through `RegisterWanted` and leave either through their alive
 * event or through a timed check that adds up how long no pursuer was near; both exits raise
 * `OnWantedRemoved` once the entry is gone. Separately, unit deaths received as world events pay
 * the player for rewarded victims, whether or not the victim was listed.
 */
#include "units/wanted/WantedObjectsController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"
#include "units/control/UserUnitController.h"

namespace MainProject {
namespace {

// Sums of a 0.2 s step overshoot 2 s by a few ten-millionths on the tenth check; without this margin
// "more than 2 s unseen" would already hold after 2 s.
constexpr float UNSEEN_TIME_MARGIN = 1e-4f;

// Null when there is no game config or it names no tag; callers then skip the tagging, and listing
// and removal work as usual.
const ObjectTag* WantedTag() {
    return Game::GameConfig != nullptr ? Game::GameConfig->WantedTag : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(WantedObjectsController);

Engine::Transform& WantedObjectsController::transform() const {
    return GetTransform();
}

void WantedObjectsController::Start() {
    InGameContext* context = InGameContext::Current.get();
    // Without this registration only the arrest reward is lost, because the list itself is driven
    // by `RegisterWanted`, the alive events and `Update`.
    if (context != nullptr && context->WorldEventsController != nullptr) {
        context->WorldEventsController->AddReceiverGlobal(this, WorldEventType::UnitDead);
    }
}

void WantedObjectsController::OnDestroy() {
    InGameContext* context = InGameContext::Current.get();
    if (context != nullptr && context->WorldEventsController != nullptr) {
        context->WorldEventsController->RemoveReceiverGlobal(this, WorldEventType::UnitDead);
    }
    for (const WantedInfo& entry : wantedObjects) {
        entry.Unit.OnChangeAlive().UnsubscribeAll(this);
    }
}

void WantedObjectsController::RegisterWanted(const UnitPart::UnitIdProxy& unit) {
    if (!unit.HasValue()) {
        return;
    }
    for (WantedInfo& entry : wantedObjects) {
        if (entry.Unit.Equals(unit)) {
            // Being listed again only restarts the clock: no second entry, no new listener and no
            // `OnWantedAdded`.
            entry.UnseenTime = 0;
            return;
        }
    }
    if (const ObjectTag* tag = WantedTag()) {
        ObjectTagExtensions::AddTag(unit, tag);
    }
    const WantedInfo info{unit.Value()->sceneObject().Name(), unit, 0.0f};
    wantedObjects.push_back(info);
    // The listener goes through a reference it tests on each call, since `OnDestroy` unsubscribes
    // only from units still listed, and a unit that got away earlier can still raise its event
    // afterwards.
    const Engine::Ref<WantedObjectsController> self(this);
    // A unit that got away keeps its old listener; listing it again must not add a second one.
    unit.OnChangeAlive().UnsubscribeAll(this);
    unit.OnChangeAlive().Subscribe(this, [self](const UnitPart::UnitIdProxy& handle, bool alive) {
        if (WantedObjectsController* controller = self.Get()) {
            controller->OnWantedChangeAlive(handle, alive);
        }
    });
    // Passes the local copy rather than the list element, so a listener that lists another unit
    // cannot invalidate the argument by making the vector grow.
    OnWantedAdded.Raise(info);
}

void WantedObjectsController::OnWantedChangeAlive(const UnitPart::UnitIdProxy& unit, bool alive) {
    if (alive) {
        return;
    }
    for (size_t i = 0; i < wantedObjects.size(); ++i) {
        if (wantedObjects[i].Unit.Equals(unit)) {
            unit.OnChangeAlive().UnsubscribeAll(this);
            // Copied before the erase, because the event below still needs the entry's data.
            const WantedInfo info = wantedObjects[i];
            wantedObjects.erase(wantedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            OnWantedRemoved.Raise(info);
            return;
        }
    }
}

void WantedObjectsController::Update() {
    const float now = Engine::Time::GameTime();
    if (now < nextCheckTime) {
        return;
    }
    // Counted from the current time, not from the missed due time, so a long frame leads to one
    // check and not to a burst of catch-up checks.
    nextCheckTime = now + checkDelay;
    if (!wantedObjects.empty()) {
        Check();
    }
}

void WantedObjectsController::Check() {
    InGameContext* context = InGameContext::Current.get();
    InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    if (registry != nullptr) {
        registry->GetActiveUnitsByTags(pursuersTag, policemans);
    } else {
        // Drops the pursuers of the previous check; without a registry nobody is near and every
        // entry keeps ageing.
        policemans.clear();
    }
    // Walks backwards because `RemoveAt` shifts only the entries behind the index, which were
    // already tested. The condition compares before it decrements, so three entries give 2, 1, 0
    // and the unsigned index never wraps inside the body.
    for (size_t i = wantedObjects.size(); i-- > 0;) {
        activeWanted = static_cast<int>(i);
        WantedInfo& entry = wantedObjects[i];
        entry.UnseenTime += checkDelay;
        if (IsSeen(entry)) {
            entry.UnseenTime = 0;
        }
        // With the default delay of 0.2 and limit of 2, the tenth unseen check in a row reaches
        // about 2.0 and keeps the unit; the eleventh reaches about 2.2 and removes it. After the
        // removal `entry` no longer refers to this unit and must not be read.
        if (entry.UnseenTime > minTimeToLeave + UNSEEN_TIME_MARGIN) {
            RemoveAt(i);
        }
    }
    activeWanted = -1;
}

bool WantedObjectsController::IsSeen(const WantedInfo& entry) {
    const Engine::Transform* wanted = UnitPart::UnitExtensions::GetActiveTransform(entry.Unit);
    // A wanted unit without an active transform counts as unseen, so it leaves the list once its
    // time runs out.
    if (wanted == nullptr) {
        return false;
    }
    for (const UnitPart::UnitIdProxy& pursuer : policemans) {
        // A wanted unit may carry a pursuer tag itself; at distance zero from itself it would be
        // seen at every check and never get away.
        if (pursuer.Equals(entry.Unit)) {
            continue;
        }
        const Engine::Transform* at = UnitPart::UnitExtensions::GetActiveTransform(pursuer);
        if (at == nullptr) {
            continue;
        }
        sqrDistance = (at->Position() - wanted->Position()).SqrMagnitude();
        // Both values are squared, which spares a square root. The default of 12 means roughly
        // 3.46 metres: a pursuer 3 metres away gives 9 and sees the unit, one 4 metres away gives
        // 16 and does not.
        if (sqrDistance < sqrDistanceToLeave) {
            return true;
        }
    }
    return false;
}

void WantedObjectsController::RemoveAt(size_t index) {
    // A copy, since the list slot is gone by the time the event is raised.
    const WantedInfo info = wantedObjects[index];
    if (const ObjectTag* tag = WantedTag()) {
        ObjectTagExtensions::RemoveTag(info.Unit, tag);
    }
    // The alive listener stays: at the unit's death it finds no entry and does nothing.
    wantedObjects.erase(wantedObjects.begin() + static_cast<std::ptrdiff_t>(index));
    OnWantedRemoved.Raise(info);
}

void WantedObjectsController::ReceiveWorldEvent(const WorldEventBase& event) {
    if (PaysArrest(event) && Game::CurrencyController != nullptr) {
        Game::CurrencyController->AddCurrency(CurrencyType::Money, ARREST_REWARD, MoneyChangeReason::Arrest);
    }
}

bool WantedObjectsController::PaysArrest(const WorldEventBase& event) const {
    const auto* death = dynamic_cast<const WorldEventUnitDeath*>(&event);
    if (death == nullptr || event.WorldEventType != WorldEventType::UnitDead) {
        return false;
    }
    const IInGameObject* killer = death->Killer.Value();
    const UnitPart::IUnit* victim = death->Victim.Value();
    // An empty `rewardedTags` pays for nothing, and this is settled before the tag lookup is
    // asked.
    if (killer == nullptr || victim == nullptr || rewardedTags.empty() ||
        !ObjectTagExtensions::HasAnyTag(victim, rewardedTags)) {
        return false;
    }
    InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController : nullptr;
    if (user == nullptr) {
        return false;
    }
    const Engine::SceneObject* player = user->Current().GetUnitSceneObject();
    // Compares scene objects because killer and player arrive as different types; only the unit
    // the player currently controls earns the reward, and no such object means no pay.
    return player != nullptr && player == &killer->sceneObject();
}

}  // namespace MainProject
