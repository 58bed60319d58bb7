#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/ids/ISceneObject.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/tags/ActiveUnitSet.h"
#include "frame/tags/CallbackRef.h"
#include "frame/tags/ObjectTagHolders.h"
#include "frame/tags/ScratchIdSet.h"
#include "frame/units/UnitIdProxy.h"

namespace MainProject {

class ObjectTag;

namespace UnitPart {
class IUnit;
}

/// The level's tag registry: tags to their holders and back, and the sets of active in-game objects
/// and active units. A tag is held or not: the registry keeps no count, so removing a tag once removes
/// it whichever list added it. Holders are known by their never-reused engine handle.
///
/// Visits (`GetCount` of several tags, `DoForEachObject`, `DoForEach`, `GetActiveUnitsByTags`) take
/// pooled scratch sets and allocate nothing once warm. A visit's callback may add and remove tags:
/// holders removed before the visit reaches them are skipped, holders added during it are not visited.
class InGameContainer {
public:
    using DoISceneObject = CallbackRef<void(ISceneObject&)>;
    using DoIUnit = CallbackRef<void(UnitPart::IUnit&)>;
    /// Tags as authored: an array of tag assets (null entries are skipped).
    using Tags = std::span<const ObjectTag* const>;

    static constexpr size_t ACTIVE_IN_GAME_OBJECTS_CAPACITY = 256;
    static constexpr size_t ACTIVE_UNITS_CAPACITY = 64;
    static constexpr size_t SCRATCH_SET_CAPACITY = 32;

    InGameContainer();
    ~InGameContainer();
    InGameContainer(const InGameContainer&) = delete;
    InGameContainer& operator=(const InGameContainer&) = delete;

    /// Handles of enabled in-game objects (compared by captured id).
    std::unordered_set<InGameObjectIdProxy> ActiveInGameObjects;
    /// Handles of enabled units (compared by captured id), with the index the nearest-unit searches use.
    ActiveUnitSet ActiveUnits;

    void AddTag(ISceneObject* thing, const ObjectTag* tag);
    void AddTags(ISceneObject* thing, Tags tags);
    void RemoveTag(ISceneObject* thing, const ObjectTag* tag);
    /// Only for a thing the registry knows.
    void RemoveTags(ISceneObject* thing, Tags tags);
    /// Only for a thing the registry knows; its (emptied) entry stays.
    void RemoveAllTags(ISceneObject* thing);

    /// Holders of the tag; 0 for a tag never used.
    int GetCount(const ObjectTag* tag) const;
    /// Distinct things holding at least one of the tags.
    int GetCount(Tags tags);
    /// The registry's own holders of the tag (read only), or null for a tag never used.
    const ObjectTagHolders* GetObjectsByTag(const ObjectTag* tag) const;
    bool HasTag(const ISceneObject* thing, const ObjectTag* tag) const;
    bool HasAnyTag(const ISceneObject* thing, Tags tags) const;

    /// Calls back once for each distinct live thing holding any of the tags, in tag order.
    void DoForEachObject(DoISceneObject callback, Tags tags);
    /// As `DoForEachObject`, for the things that carry a unit, with that unit.
    void DoForEach(DoIUnit callback, Tags tags);
    /// The live holder of any of the tags nearest to `from` (3D, at its own transform), the one the
    /// registry met first among equally near ones; null when nothing holds one. Touches only the holders
    /// around the point.
    ISceneObject* FindNearestHolder(Engine::Vector3 from, Tags tags) const;
    /// Fills `result` (emptied first) with the handles of the units holding any of the tags that are
    /// available or sit in a car, each handle once.
    void GetActiveUnitsByTags(Tags tags, std::vector<UnitPart::UnitIdProxy>& result);

private:
    /// Holds a scratch set from the pool and the registry's visit depth for one visit.
    class Visit {
    public:
        explicit Visit(InGameContainer& container);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        ScratchIdSet& Seen() { return *seen; }

    private:
        InGameContainer& container;
        std::unique_ptr<ScratchIdSet> seen;
    };

    static uint64_t KeyOf(const ISceneObject* thing);  // 0 for no thing
    TagHolderRecord& RecordOf(uint64_t key, ISceneObject* thing);
    TagHolderRecord* FindRecord(const ISceneObject* thing);
    const TagHolderRecord* FindRecord(const ISceneObject* thing) const;
    ObjectTagHolders& HoldersOf(const ObjectTag* tag);
    void AddBothWays(TagHolderRecord& holder, const ObjectTag* tag);
    void RemoveFromHolders(uint64_t key, const ObjectTag* tag);
    static UnitPart::IUnit* UnitOf(TagHolderRecord& holder);

    /// Runs `onHolder(record)` for every holder entry of the tags in tag order, duplicates included;
    /// entries added meanwhile are left for the next visit.
    template <class OnHolder>
    void ForEachHolderEntry(Tags tags, OnHolder&& onHolder) const;

    std::unordered_map<const ObjectTag*, std::unique_ptr<ObjectTagHolders>> objectsWithTags;
    std::unordered_map<uint64_t, TagHolderRecord> objectsWithTagsInverse;  // entries stay once known
    std::vector<std::unique_ptr<ScratchIdSet>> hashesPool;
    int visitDepth = 0;
    uint64_t holdersMet = 0;
    std::vector<ObjectTagHolders*> blankedDuringVisit;
};

}  // namespace MainProject
