#pragma once

#include <span>

#include "frame/ids/ISceneObject.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace Helpers {

/// Nearest-thing searches over the level's tag registry (`InGameContext::Current`). Distances are
/// 3D and compared squared. They allocate nothing, so AI and combat may call them every frame.
struct DistanceExtensions {
    using Tags = MainProject::InGameContainer::Tags;

    /// The thing holding any of the tags whose position is nearest, through the registry's spatial
    /// index; among equally near ones the one the registry met first. Null for no tags, no level or when
    /// nothing holds one.
    static MainProject::ISceneObject* GetClosestObject(Engine::Vector3 fromPosition, Tags tags);

    /// The handle of the nearest unit holding any of the tags that is available or sits in a car,
    /// measured at its active transform (its car while it drives); a null handle when there is none.
    /// Among equally near ones the first visited. A scan of the holders: a driver is measured at its
    /// car, which the holders' index does not follow.
    static MainProject::UnitPart::UnitIdProxy GetClosestUnit(Engine::Vector3 fromPosition, Tags tags);

    /// The same over unit handles, in list order: empty handles and units neither available nor in
    /// a car are passed over; a null handle for an empty list.
    static MainProject::UnitPart::UnitIdProxy GetClosestUnit(
        Engine::Vector3 fromPosition, std::span<const MainProject::UnitPart::UnitIdProxy> handles);

private:
    /// The level's tag registry; null without a level.
    static MainProject::InGameContainer* Registry();
};

}  // namespace Helpers
