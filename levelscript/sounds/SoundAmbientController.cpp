/*
 * Finds the scene's ambient controller or instantiates one from a default resource template. The
 * scene is searched first, so a controller placed in the level takes precedence over the default.
 */
#include "levelscript/sounds/SoundAmbientController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(SoundAmbientController);

namespace {
constexpr const char* DEFAULT_AMBIENT_RESOURCE = "resources/AmbientController-Default";
}

SoundAmbientController* SoundAmbientController::GetOrCreate() {
    if (SoundAmbientController* found = Engine::Find::FirstObjectOfType<SoundAmbientController>()) {
        return found;
    }
    bool missing = false;
    const auto* source = dynamic_cast<const Engine::Template*>(
        Engine::AssetDatabase::LoadIfPresent(DEFAULT_AMBIENT_RESOURCE, missing));
    // Covers both an absent resource and one that is not a template, as the cast gives null for
    // either.
    if (source == nullptr) {
        return nullptr;
    }
    return Engine::Instantiate(*source).GetComponent<SoundAmbientController>();
}

}  // namespace MainProject
