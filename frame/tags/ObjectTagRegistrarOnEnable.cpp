/*
 * Gives its list of tags to the level registry on enable and takes the same list back on disable,
 * passing itself as the holder.
 */
#include "frame/tags/ObjectTagRegistrarOnEnable.h"

#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ObjectTagRegistrarOnEnable);

Engine::SceneObject& ObjectTagRegistrarOnEnable::sceneObject() const {
    return GetObject();
}

Engine::Transform& ObjectTagRegistrarOnEnable::transform() const {
    return GetTransform();
}

void ObjectTagRegistrarOnEnable::OnEnable() {
    if (!activeTags.empty()) {
        ObjectTagExtensions::AddTags(this, activeTags);
    }
}

void ObjectTagRegistrarOnEnable::OnDisable() {
    if (!activeTags.empty()) {
        // This also drops a listed tag that something else gave to this component.
        ObjectTagExtensions::RemoveTags(this, activeTags);
    }
}

}  // namespace MainProject
