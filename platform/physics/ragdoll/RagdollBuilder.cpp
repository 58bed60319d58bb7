/*
 * On waking, builds the described ragdoll onto its own hierarchy and keeps the resulting parts;
 * without a description it logs an error and stays unbuilt.
 */
#include "platform/physics/ragdoll/RagdollBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(RagdollBuilder);

void RagdollBuilder::Awake() {
    if (Description == nullptr) {
        Log::Error("[Ragdoll] RagdollBuilder on '" + GetObject().Name() + "' has no description");
        return;
    }
    parts = Description->Build(GetTransform());
    built = true;
}

}  // namespace Engine
