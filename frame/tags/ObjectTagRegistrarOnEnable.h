#pragma once

#include <vector>

#include "frame/ids/ISceneObject.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Component.h"

namespace MainProject {

/// Puts a scene thing that is not an in-game object (an interaction point, the bandit van) into the
/// level's tag registry while it is enabled. Kinds that override the hooks call these within their own.
class ObjectTagRegistrarOnEnable : public Engine::Component, public virtual ISceneObject {
public:
    Engine::SceneObject& sceneObject() const override;
    Engine::Transform& transform() const override;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("activeTags", activeTags);
    }

protected:
    std::vector<const ObjectTag*> activeTags;  ///< tags held while enabled
};

}  // namespace MainProject
