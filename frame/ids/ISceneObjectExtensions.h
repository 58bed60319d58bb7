/*
 * Resolves a thing or handle to its scene object and asks that for the component; the handle forms
 * forward to the pointer form, which holds the null check.
 */
#pragma once

#include "frame/ids/IInGameObject.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/IUnit.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

/// Component look-ups on world things and behind handles; an empty handle finds nothing.
struct ISceneObjectExtensions {
    template <class T>
    static T* GetComponent(const ISceneObject* thing) {
        return thing != nullptr ? thing->sceneObject().GetComponent<T>() : nullptr;
    }

    template <class T>
    static T* GetComponent(const InGameObjectIdProxy& handle) {
        // Value() turns null once the object's id has changed, so a handle from an earlier life
        // finds nothing even though the recycled object still exists.
        return GetComponent<T>(static_cast<const ISceneObject*>(handle.Value()));
    }

    template <class T>
    static T* GetComponent(const UnitPart::UnitIdProxy& handle) {
        return GetComponent<T>(static_cast<const ISceneObject*>(handle.Value()));
    }
};

}  // namespace MainProject
