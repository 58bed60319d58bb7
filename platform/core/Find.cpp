/*
 * Looks up an object by exact name, walking the loaded scenes depth first, parents before
 * children, and returns the first match or null.
 */
#include "platform/core/Find.h"

namespace Engine {
namespace {

SceneObject* FindActiveByName(SceneObject& object, std::string_view name) {
    // An inactive object ends the search of its whole branch, as nothing below it can be active in
    // the hierarchy.
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (SceneObject* found = FindActiveByName(child->GetObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* Find::ObjectByName(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            if (SceneObject* found = FindActiveByName(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
