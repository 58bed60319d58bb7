#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/events/IWorldEventReceiver.h"
#include "frame/events/WorldEventType.h"
#include "platform/core/Ref.h"

namespace MainProject {

class WorldEventBase;

/// The level's event bus: an event goes to every receiver of its kind that listens everywhere and to
/// every receiver within its listening range of the event. Receivers register and unregister
/// themselves; a receiver is known by its engine handle, and one destroyed without unregistering is
/// passed over.
///
/// A delivery runs over the lists as they were when it began: receivers added or removed by a
/// receiver while an event is delivered count from the next event.
class WorldEventsController {
public:
    struct ReceiverData {
        Engine::Ref<IWorldEventReceiver> Receiver;  ///< who listens
        float SqrRange = 0;     ///< listening range squared, metres², >= 0; 0 for a global receiver
        bool IsGlobal = false;  ///< hears every event of its kind wherever it is
    };

    WorldEventsController();

    void AddReceiverGlobal(IWorldEventReceiver* receiver, WorldEventType eventType);
    /// `range` in metres; a receiver exactly at the edge still hears the event.
    void AddReceiver(IWorldEventReceiver* receiver, WorldEventType eventType, float range);
    /// Removes the receiver's first entry of the kind, moving the last entry into its place.
    void RemoveReceiver(IWorldEventReceiver* receiver, WorldEventType eventType);
    /// The same as `RemoveReceiver`: a receiver's entries are told apart by nothing but the receiver.
    void RemoveReceiverGlobal(IWorldEventReceiver* receiver, WorldEventType eventType);

    void RegisterEvent(const WorldEventBase& event);

    /// The entries of a kind in delivery order.
    const std::vector<ReceiverData>& Receivers(WorldEventType eventType) const;

private:
    using ReceiverList = std::vector<ReceiverData>;

    /// The kind's list, ready to be changed: a list a delivery is walking is copied first.
    ReceiverList* Writable(WorldEventType eventType);
    void Add(IWorldEventReceiver* receiver, WorldEventType eventType, float sqrRange, bool isGlobal);

    std::array<std::shared_ptr<ReceiverList>, WORLD_EVENT_TYPE_COUNT> receiversMap;
};

}  // namespace MainProject
