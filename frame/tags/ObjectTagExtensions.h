#pragma once

#include "frame/tags/InGameContainer.h"

namespace MainProject {

/// Tag operations on the current level's registry, on a thing or on a unit handle. Without a loaded
/// level they do nothing and answer false; the handle forms act only for a handle that still has its unit.
struct ObjectTagExtensions {
    using Tags = InGameContainer::Tags;

    static void AddTag(ISceneObject* thing, const ObjectTag* tag);
    static void AddTags(ISceneObject* thing, Tags tags);
    static void RemoveTag(ISceneObject* thing, const ObjectTag* tag);
    static void RemoveTags(ISceneObject* thing, Tags tags);
    static void RemoveAllTags(ISceneObject* thing);
    static bool HasTag(const ISceneObject* thing, const ObjectTag* tag);
    static bool HasAnyTag(const ISceneObject* thing, Tags tags);

    static void AddTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag);
    static void AddTags(const UnitPart::UnitIdProxy& unit, Tags tags);
    static void RemoveTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag);
    static void RemoveTags(const UnitPart::UnitIdProxy& unit, Tags tags);
    static void RemoveAllTags(const UnitPart::UnitIdProxy& unit);
    static bool HasTag(const UnitPart::UnitIdProxy& unit, const ObjectTag* tag);
    static bool HasAnyTag(const UnitPart::UnitIdProxy& unit, Tags tags);
};

}  // namespace MainProject
