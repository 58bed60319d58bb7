/*
 * Builds live objects from loaded templates and scene files. Both paths create a ReadContext for
 * error locations, pass JSON descriptions to an ObjectBuilder and call Finish after the last
 * Build. Instantiate makes one object, poses it and then activates it, while the installed scene
 * builder makes a scene's root objects and reports success as a bool.
 */
#include "platform/data/Instantiate.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/SceneFile.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(Template);
TOWNHOLD_REFLECTED(SceneFile);

// With a parent, the instance goes into the parent's scene, which need not be the active one. The
// parent's object has to belong to a scene, since the pointer is dereferenced unchecked.
SceneObject& Instantiate(const Template& source, const InstantiateParams& params) {
    Scene& scene =
        params.parent != nullptr ? *params.parent->GetObject().GetScene() : SceneManager::ActiveScene();
    if (!source.IncludeCycle().empty()) {
        ReadContext(source.Path() + ".json")
            .Error("the template includes itself (" + source.IncludeCycle() + "); nothing is built for it");
        // Callers hold the result, so an empty object stands in for what could not be built.
        SceneObject& empty = params.parent != nullptr ? SceneObject::Create(source.Name(), params.parent)
                                                      : SceneObject::CreateInScene(scene, source.Name());
        empty.SetActive(!params.inactive);
        return empty;
    }
    SceneObject* instance = nullptr;
    {
        // The scope covers building, switching off and posing, and closes before the activation
        // check below. The instance is therefore already in its requested place when it is
        // activated.
        Lifecycle::BuildScope building;
        ReadContext context(source.Path() + ".json");
        ObjectBuilder builder(scene, context);
        instance = &builder.Build(source.Root(), params.parent);
        builder.Finish();
        // Done before the activation check, so an instance requested as inactive is not activated
        // by this call.
        if (params.inactive) {
            instance->SetActive(false);
        }
        Transform& transform = instance->GetTransform();
        if (params.position) {
            params.worldSpace ? transform.SetPosition(*params.position)
                              : transform.SetLocalPosition(*params.position);
        }
        if (params.rotation) {
            params.worldSpace ? transform.SetRotation(*params.rotation)
                              : transform.SetLocalRotation(*params.rotation);
        }
    }
    // When Instantiate runs inside another build, IsBuilding is still true after this call's own
    // scope has closed, and activation is skipped here.
    if (!Lifecycle::IsBuilding() && instance->IsActiveInHierarchy()) {
        Lifecycle::Activate({instance});
    }
    return *instance;
}

// The builder gets a bare scene name: "Town" loads "scenes/Town", and errors name
// "scenes/Town.json". It returns false before building anything if the scene can't be used.
void InstallSceneFiles() {
    SceneManager::SetSceneBuilder([](const std::string& name, Scene& scene) {
        bool missing = false;
        const Asset* asset = AssetDatabase::LoadIfPresent("scenes/" + name, missing);
        if (missing) {
            Log::Error("[SceneManager] Scene '" + name + "' not found");
            return false;
        }
        const SceneFile* file = dynamic_cast<const SceneFile*>(asset);
        // A null asset also gives a null cast, so the inner check keeps the "is not a scene" error
        // for assets that loaded as another type.
        if (file == nullptr) {
            if (asset != nullptr) {
                Log::Error("[SceneManager] 'scenes/" + name + "' is not a scene");
            }
            return false;
        }
        ReadContext context("scenes/" + name + ".json");
        if (!file->Objects().is_array()) {
            context.Error("\"objects\" must be an array");
            return false;
        }
        ObjectBuilder builder(scene, context);
        for (const Json& description : file->Objects()) {
            // A refusal ends the loop but not the load: objects already built stay, Finish still
            // runs and the result is true.
            if (!builder.Admit()) {
                break;
            }
            builder.Build(description, nullptr);
        }
        builder.Finish();
        return true;
    });
}

}  // namespace Engine
