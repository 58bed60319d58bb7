#pragma once

#include <vector>

#include "frame/events/IWorldEventReceiver.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "units/wanted/WantedInfo.h"

namespace MainProject {

class ObjectTag;

/// The wanted list of the level: killers the police pursue, and the reward for an arrest. Each listed
/// unit carries the game's wanted tag so the police find it; it leaves the list when it dies or when no
/// pursuer came close for longer than `minTimeToLeave`. A kill by the player of a unit holding one of
/// `rewardedTags` pays the player a little money.
class WantedObjectsController : public Engine::Component, public IWorldEventReceiver {
public:
    static constexpr int ARREST_REWARD = 10;  ///< money per arrest

    /// Lists the unit, or restarts its unseen time when it is listed already; nothing for an empty handle.
    void RegisterWanted(const UnitPart::UnitIdProxy& unit);
    /// The arrest reward.
    void ReceiveWorldEvent(const WorldEventBase& event) override;
    Engine::Transform& transform() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The listed units, in listing order.
    const std::vector<WantedInfo>& WantedObjects() const { return wantedObjects; }

    Engine::Event<const WantedInfo&> OnWantedAdded;    ///< a unit was listed
    Engine::Event<const WantedInfo&> OnWantedRemoved;  ///< a unit left the list (died or got away)

    template <class V>
    void VisitFields(V& visit) {
        visit("pursuersTag", pursuersTag);
        visit("sqrDistanceToLeave", sqrDistanceToLeave);
        visit("minTimeToLeave", minTimeToLeave);
        visit("rewardedTags", rewardedTags);
        visit("checkDelay", checkDelay);
    }

private:
    void Check();
    /// True when a pursuer stands within `sqrDistanceToLeave` of the entry's unit.
    bool IsSeen(const WantedInfo& entry);
    void RemoveAt(size_t index);
    void OnWantedChangeAlive(const UnitPart::UnitIdProxy& unit, bool alive);
    bool PaysArrest(const WorldEventBase& event) const;

    std::vector<const ObjectTag*> pursuersTag;  // the police
    std::vector<WantedInfo> wantedObjects;
    float sqrDistanceToLeave = 12;                  // metres², a pursuer closer than this sees the unit
    float minTimeToLeave = 2;                       // seconds unseen before a unit leaves the list
    std::vector<const ObjectTag*> rewardedTags;     // victims whose killing by the player pays
    float checkDelay = 0.2f;                        // seconds between checks
    float nextCheckTime = 0;                        // game time of the next check
    float sqrDistance = 0;                          // the last distance measured, metres²
    int activeWanted = -1;                          // index of the entry under test
    std::vector<UnitPart::UnitIdProxy> policemans;  // refilled at each check
};

}  // namespace MainProject
