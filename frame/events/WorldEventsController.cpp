/*
 * Keeps one shared receiver list per event kind and delivers each event synchronously to the live
 * entries that are global or in range. Every change to a list goes through Writable, while
 * RegisterEvent holds a second reference to the list it walks. That extra reference is the only
 * sign of a running delivery, so changing a list by another path would disturb the loop.
 */
#include "frame/events/WorldEventsController.h"

#include "frame/events/WorldEventBase.h"
#include "frame/helpers/ArrayExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace MainProject {

namespace {

// Turns a kind into its slot in receiversMap; -1 marks a number outside the table and must be
// checked before indexing.
int IndexOf(WorldEventType eventType) {
    const int index = static_cast<int>(eventType);
    return index >= 0 && index < WORLD_EVENT_TYPE_COUNT ? index : -1;
}

}  // namespace

WorldEventsController::WorldEventsController() {
    // Each slot gets a list up front, so the other methods can dereference it without a null
    // check.
    for (auto& list : receiversMap) {
        list = std::make_shared<ReceiverList>();
    }
}

void WorldEventsController::AddReceiverGlobal(IWorldEventReceiver* receiver, WorldEventType eventType) {
    Add(receiver, eventType, 0.0f, true);
}

void WorldEventsController::AddReceiver(IWorldEventReceiver* receiver, WorldEventType eventType,
                                        float range) {
    // Squared once here so that delivery can compare squared distances: a range of 5 is stored as
    // 25.
    Add(receiver, eventType, range * range, false);
}

void WorldEventsController::Add(IWorldEventReceiver* receiver, WorldEventType eventType, float sqrRange,
                                bool isGlobal) {
    Engine::Ref<IWorldEventReceiver> ref(receiver);
    if (!ref) {
        Engine::Log::Error("WorldEventsController: a receiver must be a live scene component");
        return;
    }
    ReceiverList* list = Writable(eventType);
    if (list == nullptr) {
        Engine::Log::Error("WorldEventsController: unknown world event type");
        return;
    }
    // Nothing checks for duplicates: a receiver added twice hears each event twice and needs two
    // removals.
    list->push_back(ReceiverData{ref, sqrRange, isGlobal});
}

void WorldEventsController::RemoveReceiver(IWorldEventReceiver* receiver, WorldEventType eventType) {
    const int index = IndexOf(eventType);
    if (index < 0 || receiver == nullptr) {
        return;
    }
    const Engine::Ref<IWorldEventReceiver> ref(receiver);
    const ReceiverList& current = *receiversMap[index];
    for (size_t i = 0; i < current.size(); ++i) {
        if (current[i].Receiver == ref) {
            // Writable may put a copy in the slot, but the copy has the same order, so i still
            // names the same entry.
            Shared::ArrayExtensions::RemoveBySwap(*Writable(eventType), i);
            return;
        }
    }
}

void WorldEventsController::RemoveReceiverGlobal(IWorldEventReceiver* receiver, WorldEventType eventType) {
    RemoveReceiver(receiver, eventType);
}

void WorldEventsController::RegisterEvent(const WorldEventBase& event) {
    const int index = IndexOf(event.WorldEventType);
    if (index < 0) {
        return;
    }
    // Holding the list keeps it as it is for this delivery; a receiver that changes the lists gets a
    // copy to change (see Writable).
    const std::shared_ptr<const ReceiverList> snapshot = receiversMap[index];
    for (const ReceiverData& entry : *snapshot) {
        // The handle is resolved at its turn, so a receiver destroyed earlier in this same
        // delivery is skipped too.
        IWorldEventReceiver* receiver = entry.Receiver.Get();
        if (receiver == nullptr) {
            continue;
        }
        if (!entry.IsGlobal) {
            const Engine::Vector3 offset = receiver->transform().Position() - event.Position;
            if (offset.SqrMagnitude() > entry.SqrRange) {
                continue;
            }
        }
        receiver->ReceiveWorldEvent(event);
    }
}

const std::vector<WorldEventsController::ReceiverData>& WorldEventsController::Receivers(
    WorldEventType eventType) const {
    const int index = IndexOf(eventType);
    static const ReceiverList none;
    return index >= 0 ? *receiversMap[index] : none;
}

WorldEventsController::ReceiverList* WorldEventsController::Writable(WorldEventType eventType) {
    const int index = IndexOf(eventType);
    if (index < 0) {
        return nullptr;
    }
    std::shared_ptr<ReceiverList>& list = receiversMap[index];
    // The slot itself is one owner; a second one means a delivery holds the list. After the copy
    // the slot is sole owner again, so further changes edit that copy directly until another
    // delivery begins.
    if (list.use_count() > 1) {
        list = std::make_shared<ReceiverList>(*list);
    }
    return list.get();
}

}  // namespace MainProject
