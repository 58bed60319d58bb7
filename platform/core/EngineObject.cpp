#include "platform/core/EngineObject.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    EngineObject* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 means null
    std::vector<uint32_t> freeSlots;
};

// Never freed: objects still alive at exit are destroyed with other static state, in no fixed order.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

}  // namespace

EngineObject::EngineObject() {
    HandleTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = this;
    handle = ObjectHandle{index, table.slots[index].generation};
}

EngineObject::~EngineObject() {
    HandleTable& table = Table();
    Slot& slot = table.slots[handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    table.freeSlots.push_back(handle.index);
}

EngineObject* EngineObject::Resolve(ObjectHandle handle) {
    if (handle.IsNull()) {
        return nullptr;
    }
    HandleTable& table = Table();
    if (handle.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace Engine
