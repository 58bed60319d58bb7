#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshSettings.h"

namespace Engine {

/// Put in a level scene: bakes the navigation mesh at its start, once the scene's objects exist, and
/// drops it when destroyed with the level (unless a later bake has replaced it).
class NavMeshSurface : public Component {
public:
    NavMeshSettings Settings;  ///< the agent and grain of the bake; its fields sit directly on this component

    template <class V>
    void VisitFields(V& visit) {
        Settings.VisitFields(visit);
    }

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t bakedVersion = 0;
    bool baked = false;
};

}  // namespace Engine
