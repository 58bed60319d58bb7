#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace Engine {

class SceneObject;

/// Progress of an asynchronous scene load: below 1 until the switch is done.
class AsyncLoad {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    int framesWaited = 0;
};

/// Loaded scenes, the active scene, the persistent scene and scene switches.
class SceneManager {
public:
    /// Fills a new scene from its file; objects made here must not wake until the scene is complete.
    using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
    static Scene& PersistentScene();
    /// Loaded scenes in load order, the persistent one last.
    static std::vector<Scene*> LoadedScenes();
    static bool IsLoaded(int sceneId);

    /// Replaces every loaded scene with the named one over the next frames.
    static std::shared_ptr<const AsyncLoad> LoadSceneAsync(const std::string& name);
    /// The same switch at once (launch and tests).
    static bool LoadScene(const std::string& name);
    /// A new empty scene that becomes active, loaded alongside the others (tests build scenes in code).
    static Scene& CreateScene(const std::string& name);

    /// Moves the object's root into the persistent scene, which no load unloads.
    static void KeepAcrossLoads(SceneObject& object);

    /// Called once per frame by the frame loop: advances pending loads.
    static void AdvanceLoading();

    static void SetSceneBuilder(SceneBuilder builder);

    /// Raised after an old scene's objects are torn down, with that scene.
    static Event<const Scene&> SceneUnloaded;

    /// Tears every scene down, persistent one included, running the disable and destroy hooks.
    static void UnloadEverything();

private:
    static bool SwitchTo(const std::string& name);
    static void Unload(Scene& scene);
};

}  // namespace Engine
