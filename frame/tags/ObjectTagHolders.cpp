/*
 * Keeps one tag's holders in three structures that have to change together: the dense entries, the
 * key-to-index slots and the spatial places. Add appends a holder, Remove takes one out by key,
 * and Compact closes the gaps that deferred removals leave in the entries.
 */
#include "frame/tags/ObjectTagHolders.h"

#include <limits>

namespace MainProject {

bool ObjectTagHolders::Contains(const ISceneObject* thing) const {
    const auto* object = dynamic_cast<const Engine::EngineObject*>(thing);
    if (object == nullptr) {
        return false;
    }
    const Engine::ObjectHandle handle = object->Handle();
    return slots.contains(handle.Packed());
}

bool ObjectTagHolders::Add(TagHolderRecord& holder) {
    const auto [slot, added] = slots.try_emplace(holder.key, static_cast<uint32_t>(entries.size()));
    if (!added) {
        return false;
    }
    entries.push_back(Entry{holder.thing, &holder});
    ++count;
    // A thing already destroyed is still counted but gets no place, so Nearest cannot return it.
    if (ISceneObject* thing = holder.thing.Get()) {
        places.Add(holder.order, thing->transform(), &holder);
    }
    return true;
}

bool ObjectTagHolders::Remove(uint64_t key, bool deferCompaction) {
    const auto found = slots.find(key);
    if (found == slots.end()) {
        return false;
    }
    const uint32_t index = found->second;
    // Must come before the entry is blanked or overwritten, since the order is read through its
    // record.
    places.Remove(entries[index].record->order);
    slots.erase(found);
    --count;
    if (deferCompaction) {
        entries[index] = Entry{};
        hasBlanks = true;
        return true;
    }
    if (index + 1 != entries.size()) {
        // Removing index 1 of 4 moves entry 3 to 1 and repoints its slot. The last entry must not
        // be a blank, so deferred removals need Compact first.
        entries[index] = entries.back();
        slots[entries[index].record->key] = index;
    }
    entries.pop_back();
    return true;
}

Engine::SpatialGrid::Hit ObjectTagHolders::Nearest(Engine::Vector3 from,
                                                   Engine::SpatialGrid::Hit best) const {
    return places.Nearest(
        from, std::numeric_limits<float>::infinity(),
        [](void* payload) { return static_cast<const TagHolderRecord*>(payload)->thing.Get() != nullptr; },
        best);
}

void ObjectTagHolders::Compact() {
    if (!hasBlanks) {
        return;
    }
    hasBlanks = false;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].record == nullptr) {
            continue;
        }
        // From A, blank, C, the entry C moves to index 1 and its slot follows.
        if (kept != i) {
            entries[kept] = entries[i];
            slots[entries[kept].record->key] = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    entries.resize(kept);
}

}  // namespace MainProject
