/*
 * Keeps tag membership in two maps that must agree: from a tag to its holders, which the visits
 * walk, and from a thing to a record of its tags, which the HasTag queries read. Adding and
 * removing update both sides, and records stay when their tags run out. Methods that may meet a
 * thing under several tags open a Visit, which lends them a set of keys already seen. It also puts
 * off shrinking the holder lists until the outermost visit ends, so callbacks may add and remove
 * tags.
 */
#include "frame/tags/InGameContainer.h"

#include <algorithm>

#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"

namespace MainProject {
namespace {

// Unit handles are told apart by their captured id; a null handle gets a key no id can take.
constexpr uint64_t NULL_HANDLE_KEY = ~uint64_t{0};

bool Holds(const TagHolderRecord& holder, const ObjectTag* tag) {
    return std::find(holder.tags.begin(), holder.tags.end(), tag) != holder.tags.end();
}

uint64_t EntryKey(const Engine::Ref<ISceneObject>& thing) {
    const Engine::ObjectHandle handle = thing.Handle();
    return handle.Packed();
}

}  // namespace

InGameContainer::InGameContainer() {
    ActiveInGameObjects.reserve(ACTIVE_IN_GAME_OBJECTS_CAPACITY);
    ActiveUnits.reserve(ACTIVE_UNITS_CAPACITY);
}

InGameContainer::~InGameContainer() = default;

InGameContainer::Visit::Visit(InGameContainer& container) : container(container) {
    ++container.visitDepth;
    // Visits can nest, and each needs its own set. A new one is made only when all pooled sets are
    // in use, so the pool grows no larger than the deepest nesting.
    if (container.hashesPool.empty()) {
        seen = std::make_unique<ScratchIdSet>(SCRATCH_SET_CAPACITY);
    } else {
        seen = std::move(container.hashesPool.back());
        container.hashesPool.pop_back();
    }
    // A pooled set still holds the keys of its last visit.
    seen->Clear();
}

InGameContainer::Visit::~Visit() {
    container.hashesPool.push_back(std::move(seen));
    // Only the outermost visit may compact: an outer loop still walks the same arrays by index,
    // and moving entries would make it skip some.
    if (--container.visitDepth == 0) {
        for (ObjectTagHolders* holders : container.blankedDuringVisit) {
            holders->Compact();
        }
        container.blankedDuringVisit.clear();
    }
}

uint64_t InGameContainer::KeyOf(const ISceneObject* thing) {
    const auto* object = dynamic_cast<const Engine::EngineObject*>(thing);
    if (object == nullptr) {
        // Zero means no key, for null as well as for a thing that is not an engine object. The
        // adding methods refuse it, so a lookup with it finds no record.
        return 0;
    }
    const Engine::ObjectHandle handle = object->Handle();
    return handle.Packed();
}

TagHolderRecord& InGameContainer::RecordOf(uint64_t key, ISceneObject* thing) {
    // A thing that comes back under the same key finds its old record and keeps the order number
    // from its first meeting.
    const auto [found, added] = objectsWithTagsInverse.try_emplace(key);
    TagHolderRecord& holder = found->second;
    if (added) {
        holder.thing = Engine::Ref<ISceneObject>(thing);
        holder.key = key;
        holder.order = ++holdersMet;
    }
    return holder;
}

TagHolderRecord* InGameContainer::FindRecord(const ISceneObject* thing) {
    const auto found = objectsWithTagsInverse.find(KeyOf(thing));
    return found != objectsWithTagsInverse.end() ? &found->second : nullptr;
}

const TagHolderRecord* InGameContainer::FindRecord(const ISceneObject* thing) const {
    const auto found = objectsWithTagsInverse.find(KeyOf(thing));
    return found != objectsWithTagsInverse.end() ? &found->second : nullptr;
}

ObjectTagHolders& InGameContainer::HoldersOf(const ObjectTag* tag) {
    std::unique_ptr<ObjectTagHolders>& holders = objectsWithTags[tag];
    if (!holders) {
        // Held by pointer so that the list keeps its address when the map grows; the deferred
        // compaction stores such addresses.
        holders = std::make_unique<ObjectTagHolders>();
    }
    return *holders;
}

void InGameContainer::AddBothWays(TagHolderRecord& holder, const ObjectTag* tag) {
    if (holder.tags.empty()) {
        // A thing coming back (from the pool, say) is looked at afresh.
        holder.unitLookedUp = false;
    }
    HoldersOf(tag).Add(holder);
    if (!Holds(holder, tag)) {
        holder.tags.push_back(tag);
    }
}

void InGameContainer::RemoveFromHolders(uint64_t key, const ObjectTag* tag) {
    const auto found = objectsWithTags.find(tag);
    if (found == objectsWithTags.end()) {
        return;
    }
    ObjectTagHolders& holders = *found->second;
    const bool defer = visitDepth > 0;
    // Read before Remove, which may blank an entry. Only the first blank queues the list, so it is
    // compacted once however many entries are removed during the visit.
    const bool hadBlanks = holders.hasBlanks;
    if (holders.Remove(key, defer) && defer && !hadBlanks) {
        blankedDuringVisit.push_back(&holders);
    }
}

UnitPart::IUnit* InGameContainer::UnitOf(TagHolderRecord& holder) {
    // Looks again only on the first call or when a unit found earlier is gone. Finding none is
    // remembered too: a unit component added later goes unnoticed until the thing has lost all its
    // tags and gains one again.
    if (!holder.unitLookedUp || (!holder.unit.IsUnset() && !holder.unit)) {
        holder.unit = Engine::Ref<UnitPart::IUnit>(
            ISceneObjectExtensions::GetComponent<UnitPart::IUnit>(holder.thing.Get()));
        holder.unitLookedUp = true;
    }
    return holder.unit.Get();
}

void InGameContainer::AddTag(ISceneObject* thing, const ObjectTag* tag) {
    const uint64_t key = KeyOf(thing);
    if (key == 0 || tag == nullptr) {
        return;
    }
    AddBothWays(RecordOf(key, thing), tag);
}

void InGameContainer::AddTags(ISceneObject* thing, Tags tags) {
    const uint64_t key = KeyOf(thing);
    if (key == 0) {
        return;
    }
    TagHolderRecord& holder = RecordOf(key, thing);
    for (const ObjectTag* tag : tags) {
        if (tag != nullptr) {
            AddBothWays(holder, tag);
        }
    }
}

void InGameContainer::RemoveTag(ISceneObject* thing, const ObjectTag* tag) {
    const uint64_t key = KeyOf(thing);
    if (key == 0 || tag == nullptr) {
        return;
    }
    RemoveFromHolders(key, tag);
    const auto found = objectsWithTagsInverse.find(key);
    if (found != objectsWithTagsInverse.end()) {
        std::erase(found->second.tags, tag);
    }
}

void InGameContainer::RemoveTags(ISceneObject* thing, Tags tags) {
    TagHolderRecord* holder = FindRecord(thing);
    if (holder == nullptr) {
        return;
    }
    for (const ObjectTag* tag : tags) {
        if (tag != nullptr) {
            std::erase(holder->tags, tag);
            RemoveFromHolders(holder->key, tag);
        }
    }
}

void InGameContainer::RemoveAllTags(ISceneObject* thing) {
    TagHolderRecord* holder = FindRecord(thing);
    if (holder == nullptr) {
        return;
    }
    // Only the holder lists change inside the loop. The record's own tags drive it and are
    // therefore cleared afterwards.
    for (const ObjectTag* tag : holder->tags) {
        RemoveFromHolders(holder->key, tag);
    }
    holder->tags.clear();
}

int InGameContainer::GetCount(const ObjectTag* tag) const {
    const ObjectTagHolders* holders = GetObjectsByTag(tag);
    return holders != nullptr ? holders->Count() : 0;
}

const ObjectTagHolders* InGameContainer::GetObjectsByTag(const ObjectTag* tag) const {
    const auto found = objectsWithTags.find(tag);
    return found != objectsWithTags.end() ? found->second.get() : nullptr;
}

bool InGameContainer::HasTag(const ISceneObject* thing, const ObjectTag* tag) const {
    const TagHolderRecord* holder = FindRecord(thing);
    return holder != nullptr && tag != nullptr && Holds(*holder, tag);
}

bool InGameContainer::HasAnyTag(const ISceneObject* thing, Tags tags) const {
    const TagHolderRecord* holder = FindRecord(thing);
    if (holder == nullptr) {
        return false;
    }
    for (const ObjectTag* tag : tags) {
        if (tag != nullptr && Holds(*holder, tag)) {
            return true;
        }
    }
    return false;
}

template <class OnHolder>
void InGameContainer::ForEachHolderEntry(Tags tags, OnHolder&& onHolder) const {
    for (const ObjectTag* tag : tags) {
        // A null or unused tag has no list and is skipped; looking it up does not create one.
        const ObjectTagHolders* holders = GetObjectsByTag(tag);
        if (holders == nullptr) {
            continue;
        }
        // Callbacks may append to the array (and reallocate it) but never shrink it during a visit.
        const size_t count = holders->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied, because a callback that adds a tag may reallocate the array under a
            // reference. Entries blanked by an earlier callback have no record and are skipped,
            // and those appended meanwhile lie beyond the count.
            const ObjectTagHolders::Entry entry = holders->entries[i];
            if (entry.record != nullptr) {
                onHolder(entry);
            }
        }
    }
}

int InGameContainer::GetCount(Tags tags) {
    Visit visit(*this);
    int count = 0;
    ForEachHolderEntry(tags, [&](const ObjectTagHolders::Entry& entry) {
        // Insert answers true only for a new key, so a thing holding two of the tags counts once.
        // Unlike the object visit, this does not check that the thing still resolves.
        if (visit.Seen().Insert(EntryKey(entry.thing))) {
            ++count;
        }
    });
    return count;
}

void InGameContainer::DoForEachObject(DoISceneObject callback, Tags tags) {
    Visit visit(*this);
    ForEachHolderEntry(tags, [&](const ObjectTagHolders::Entry& entry) {
        ISceneObject* thing = entry.thing.Get();
        if (thing != nullptr && visit.Seen().Insert(EntryKey(entry.thing))) {
            callback(*thing);
        }
    });
}

void InGameContainer::DoForEach(DoIUnit callback, Tags tags) {
    Visit visit(*this);
    ForEachHolderEntry(tags, [&](const ObjectTagHolders::Entry& entry) {
        const uint64_t key = EntryKey(entry.thing);
        // Checked before the unit lookup to spare it for things already visited. The key goes in
        // before the callback runs, and only for things that have a unit.
        if (visit.Seen().Contains(key)) {
            return;
        }
        UnitPart::IUnit* unit = UnitOf(*entry.record);
        if (unit == nullptr) {
            return;
        }
        visit.Seen().Insert(key);
        callback(*unit);
    });
}

ISceneObject* InGameContainer::FindNearestHolder(Engine::Vector3 from, Tags tags) const {
    Engine::SpatialGrid::Hit best;
    for (const ObjectTag* tag : tags) {
        if (const ObjectTagHolders* holders = GetObjectsByTag(tag)) {
            // The best hit so far is handed from tag to tag, so one result remains for all of
            // them. No callback runs here, so no Visit is needed.
            best = holders->Nearest(from, best);
        }
    }
    return best.found ? static_cast<const TagHolderRecord*>(best.payload)->thing.Get() : nullptr;
}

void InGameContainer::GetActiveUnitsByTags(Tags tags, std::vector<UnitPart::UnitIdProxy>& result) {
    // Emptied before the tag check, so a call without tags leaves no results from an earlier one.
    result.clear();
    if (tags.empty()) {
        return;
    }
    Visit visit(*this);
    ForEachHolderEntry(tags, [&](const ObjectTagHolders::Entry& entry) {
        const UnitPart::IUnit* unit = UnitOf(*entry.record);
        if (unit == nullptr || (!unit->IsAvailable() && unit->CurrentCar() == nullptr)) {
            return;
        }
        UnitPart::UnitIdProxy handle = unit->CurrentUnitProxy();
        // Here units are told apart by id, not by the thing that holds the tag. The 32-bit cast
        // keeps an id of -1 at 4294967295, well below the null key, and all null handles share
        // that key, so at most one gets into the result.
        const uint64_t key = handle.IsNull() ? NULL_HANDLE_KEY : static_cast<uint32_t>(handle.Id());
        if (visit.Seen().Insert(key)) {
            result.push_back(std::move(handle));
        }
    });
}

}  // namespace MainProject
