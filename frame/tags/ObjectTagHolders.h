#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frame/ids/ISceneObject.h"
#include "platform/core/Ref.h"
#include "platform/spatial/SpatialGrid.h"

namespace MainProject {

class ObjectTag;

namespace UnitPart {
class IUnit;
}

/// What the registry keeps of one known thing: its identity, the tags it holds, and the unit found on
/// its scene object (looked up once per stay in the registry, since visits ask for it every frame).
struct TagHolderRecord {
    Engine::Ref<ISceneObject> thing;
    uint64_t key = 0;                    // the thing's never-reused engine handle
    uint64_t order = 0;                  // when the registry first met it: equal distances go to the earliest
    std::vector<const ObjectTag*> tags;  // a set: few tags per thing, so a plain array
    Engine::Ref<UnitPart::IUnit> unit;
    bool unitLookedUp = false;
};

/// The holders of one tag, kept by the registry. A holder destroyed outright without giving its tags
/// back reads as null.
///
/// Entries sit in a dense array for fast visits. While a visit runs, removals only blank their entry
/// (the registry compacts the array when the visit ends), so a callback may change tags safely.
class ObjectTagHolders {
public:
    /// Walks the entries that still hold the tag, yielding each holder (null once destroyed).
    /// One holder; the identity sits inline so that visits and counts touch only this array.
    struct Entry {
        Engine::Ref<ISceneObject> thing;
        TagHolderRecord* record = nullptr;  // null for a blank
    };

    class Iterator {
    public:
        Iterator(const std::vector<Entry>* entries, size_t index) : entries(entries), index(index) {
            SkipBlanks();
        }
        ISceneObject* operator*() const { return (*entries)[index].thing.Get(); }
        Iterator& operator++() {
            ++index;
            SkipBlanks();
            return *this;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        void SkipBlanks() {
            while (index < entries->size() && (*entries)[index].record == nullptr) {
                ++index;
            }
        }
        const std::vector<Entry>* entries;
        size_t index;
    };

    /// The number of holders.
    int Count() const { return count; }
    bool Contains(const ISceneObject* thing) const;

    Iterator begin() const { return Iterator(&entries, 0); }
    Iterator end() const { return Iterator(&entries, entries.size()); }

    /// The live holder nearest to `from` (3D, at its own transform), the earliest met among equally
    /// near ones, or `best` when none beats it: the places of several tags search as one.
    Engine::SpatialGrid::Hit Nearest(Engine::Vector3 from, Engine::SpatialGrid::Hit best) const;

private:
    friend class InGameContainer;

    /// False when it already held the tag.
    bool Add(TagHolderRecord& holder);
    /// Blanks the entry instead of moving others while `deferCompaction`; false when it was not there.
    bool Remove(uint64_t key, bool deferCompaction);
    void Compact();

    std::vector<Entry> entries;                    // blanks are left by removals during visits
    std::unordered_map<uint64_t, uint32_t> slots;  // holder key -> index in entries
    mutable Engine::SpatialGrid places;            // by holder order, payload the holder's record
    int count = 0;
    bool hasBlanks = false;
};

}  // namespace MainProject
