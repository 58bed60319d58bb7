#pragma once

#include "frame/events/WorldEventType.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Something that happened at a place in the world, handed to the receivers of its kind.
class WorldEventBase {
public:
    WorldEventBase(MainProject::WorldEventType eventType, Engine::Vector3 position,
                   InGameObjectIdProxy source);
    virtual ~WorldEventBase() = 0;

    const Engine::Vector3 Position;                    ///< where it happened, world space, metres
    const MainProject::WorldEventType WorldEventType;  ///< its kind
    const InGameObjectIdProxy Source;                  ///< the object it concerns; a null handle for none
};

}  // namespace MainProject
