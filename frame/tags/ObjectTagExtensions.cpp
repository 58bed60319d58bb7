/*
 * Guards the calls into the level's tag registry, so that callers can pass null things, null tags
 * or empty lists. Each handle form resolves its unit to a scene object and hands over to the thing
 * form of the same name, where the checks are made. The registry is looked up anew on every call
 * and never kept here, so a change of level needs no reset.
 */
#include "frame/tags/ObjectTagExtensions.h"

#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"

namespace MainProject {
namespace {

InGameContainer* Registry() {
    // Null both when there is no current context and when the context has no container; the
    // callers test for it.
    return InGameContext::Current != nullptr ? InGameContext::Current->Container.get() : nullptr;
}

// A handle without its unit gives null here, which the thing forms then turn into no action or
// false.
ISceneObject* ThingOf(const UnitPart::UnitIdProxy& unit) {
    return unit.Value();
}

}  // namespace

void ObjectTagExtensions::AddTag(ISceneObject* thing, const ObjectTag* tag) {
    InGameContainer* registry = Registry();
    if (tag != nullptr && thing != nullptr && registry != nullptr) {
        registry->AddTag(thing, tag);
    }
}

void ObjectTagExtensions::AddTags(ISceneObject* thing, Tags tags) {
    InGameContainer* registry = Registry();
    // Only the list as a whole is tested here; null entries inside it are passed on for the
    // registry to skip.
    if (!tags.empty() && thing != nullptr && registry != nullptr) {
        registry->AddTags(thing, tags);
    }
}

void ObjectTagExtensions::RemoveTag(ISceneObject* thing, const ObjectTag* tag) {
    InGameContainer* registry = Registry();
    if (tag != nullptr && thing != nullptr && registry != nullptr) {
        registry->RemoveTag(thing, tag);
    }
}

void ObjectTagExtensions::RemoveTags(ISceneObject* thing, Tags tags) {
    InGameContainer* registry = Registry();
    // The thing must already be known to the registry, which is not tested here.
    if (!tags.empty() && thing != nullptr && registry != nullptr) {
        registry->RemoveTags(thing, tags);
    }
}

void ObjectTagExtensions::RemoveAllTags(ISceneObject* thing) {
    InGameContainer* registry = Registry();
    if (thing != nullptr && registry != nullptr) {
        registry->RemoveAllTags(thing);
    }
}

bool ObjectTagExtensions::HasTag(const ISceneObject* thing, const ObjectTag* tag) {
    const InGameContainer* registry = Registry();
    return tag != nullptr && thing != nullptr && registry != nullptr && registry->HasTag(thing, tag);
}

bool ObjectTagExtensions::HasAnyTag(const ISceneObject* thing, Tags tags) {
    const InGameContainer* registry = Registry();
    return !tags.empty() && thing != nullptr && registry != nullptr && registry->HasAnyTag(thing, tags);
}

void ObjectTagExtensions::AddTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag) {
    AddTag(ThingOf(unit), tag);
}

void ObjectTagExtensions::AddTags(const UnitPart::UnitIdProxy& unit, Tags tags) {
    AddTags(ThingOf(unit), tags);
}

void ObjectTagExtensions::RemoveTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag) {
    RemoveTag(ThingOf(unit), tag);
}

void ObjectTagExtensions::RemoveTags(const UnitPart::UnitIdProxy& unit, Tags tags) {
    RemoveTags(ThingOf(unit), tags);
}

void ObjectTagExtensions::RemoveAllTags(const UnitPart::UnitIdProxy& unit) {
    RemoveAllTags(ThingOf(unit));
}

bool ObjectTagExtensions::HasTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag) {
    return HasTag(ThingOf(unit), tag);
}

bool ObjectTagExtensions::HasAnyTag(const UnitPart::UnitIdProxy& unit, Tags tags) {
    return HasAnyTag(ThingOf(unit), tags);
}

}  // namespace MainProject
