#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// Something the level script hides until a stage (or removes once a stage is passed). The base
/// switches its own object.
class StageDeactivatedObjectBase : public Engine::Component {
public:
    virtual void Deactivate();
    virtual void Activate();

    template <class V>
    void VisitFields(V&) {}
};

/// Switches a list of other objects instead of its own.
class DeactivatedObjectSpecificElements : public StageDeactivatedObjectBase {
public:
    void Deactivate() override;
    void Activate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("targets", targets);
    }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> targets;
};

}  // namespace MainProject
