#include "frame/helpers/DistanceExtensions.h"

#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"

// The unit forms of `GetClosestUnit` measure a unit at its car while it drives, which only the units
// folder can see: they are defined in units/UnitDistanceExtensions.cpp.

namespace Helpers {

using MainProject::ISceneObject;

MainProject::InGameContainer* DistanceExtensions::Registry() {
    MainProject::InGameContext* context = MainProject::InGameContext::Current.get();
    return context != nullptr ? context->Container.get() : nullptr;
}

ISceneObject* DistanceExtensions::GetClosestObject(Engine::Vector3 fromPosition, Tags tags) {
    const MainProject::InGameContainer* registry = Registry();
    if (registry == nullptr || tags.empty()) {
        return nullptr;
    }
    return registry->FindNearestHolder(fromPosition, tags);
}

}  // namespace Helpers
