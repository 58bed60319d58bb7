#pragma once

namespace Engine {

/// Whether a ray or overlap query reports trigger shapes. The numbers are the authored values.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  ///< follow `Physics::QueriesHitTriggers()` (true unless the project says otherwise)
    Ignore = 1,     ///< never report triggers
    Collide = 2,    ///< always report triggers
};

}  // namespace Engine
