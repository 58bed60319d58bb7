/*
 * Fixes an event's place, kind and source at construction; the fields are const, so receivers
 * cannot alter them for one another.
 */
#include "frame/events/WorldEventBase.h"

#include <utility>

namespace MainProject {

WorldEventBase::WorldEventBase(MainProject::WorldEventType eventType, Engine::Vector3 position,
                               InGameObjectIdProxy source)
    : Position(position), WorldEventType(eventType), Source(std::move(source)) {}

// The destructor is pure virtual yet needs this body, because derived destructors call it.
WorldEventBase::~WorldEventBase() = default;

}  // namespace MainProject
