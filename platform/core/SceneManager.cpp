/*
 * Holds the loaded scenes, the persistent scene and the queue of pending loads in one shared
 * state, and replaces scenes. `LoadScene` switches at once, while `LoadSceneAsync` queues a
 * request that `AdvanceLoading` counts down frame by frame. Both end in `SwitchTo`, which builds
 * the new scene, tears the old ones down, announces them as unloaded and then wakes the new roots.
 * The persistent scene is kept outside the list of loaded scenes, so a switch leaves it alone.
 */
#include "platform/core/SceneManager.h"

#include <deque>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Engine {
namespace {

// Frames a load spends before its switch, so progress is seen below 1 first.
constexpr int LOAD_FRAMES = 3;

struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;
    // Points into `scenes`, so it has to be set anew whenever that list is replaced.
    Scene* active = nullptr;
    // One counter serves ordinary and persistent scenes; a switch that fails to build still uses
    // up an id.
    int nextId = 1;
    SceneManager::SceneBuilder builder;
    std::deque<std::shared_ptr<AsyncLoad>> pending;
};

SceneState& State() {
    static SceneState state;
    return state;
}

// Appends parents before their children, in child order.
void CollectAll(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        CollectAll(child->GetObject(), out);
    }
}

}  // namespace

Event<const Scene&> SceneManager::SceneUnloaded;

Scene& SceneManager::ActiveScene() {
    SceneState& state = State();
    if (state.active == nullptr) {
        // Objects made before any scene exists still need a home.
        return CreateScene("Untitled");
    }
    return *state.active;
}

const std::string& SceneManager::ActiveSceneName() {
    return ActiveScene().Name();
}

// Made on first use. After `UnloadEverything` the next call makes a new one with a new id.
Scene& SceneManager::PersistentScene() {
    SceneState& state = State();
    if (!state.persistent) {
        state.persistent = std::make_unique<Scene>(state.nextId++, "KeptAcrossLoads", true);
    }
    return *state.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    SceneState& state = State();
    std::vector<Scene*> loaded;
    for (const auto& scene : state.scenes) {
        if (scene->IsLoaded()) {
            loaded.push_back(scene.get());
        }
    }
    if (state.persistent) {
        loaded.push_back(state.persistent.get());
    }
    return loaded;
}

// Scenes being torn down have already left the state or have their flag cleared, so hooks running
// then get false for them.
bool SceneManager::IsLoaded(int sceneId) {
    // The same scenes as `LoadedScenes`, without building the list: pools ask on every give-back.
    const SceneState& state = State();
    for (const auto& scene : state.scenes) {
        if (scene->IsLoaded() && scene->Id() == sceneId) {
            return true;
        }
    }
    return state.persistent && state.persistent->Id() == sceneId;
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = name;
    State().pending.push_back(load);
    return load;
}

bool SceneManager::LoadScene(const std::string& name) {
    return SwitchTo(name);
}

Scene& SceneManager::CreateScene(const std::string& name) {
    SceneState& state = State();
    state.scenes.push_back(std::make_unique<Scene>(state.nextId++, name, false));
    state.active = state.scenes.back().get();
    return *state.active;
}

// Moves the whole tree, even when called for a child deep inside it.
void SceneManager::KeepAcrossLoads(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    SceneObject& rootObject = root.GetObject();
    Scene& persistent = PersistentScene();
    if (rootObject.scene == &persistent) {
        return;
    }
    // Has to come before the move: `TakeSubtree` changes `rootObject.scene`, and the old scene
    // would keep the root in its list.
    if (rootObject.scene != nullptr) {
        rootObject.scene->RemoveRoot(rootObject);
    }
    persistent.TakeSubtree(rootObject);
    persistent.AddRoot(rootObject);
}

// Works on the front load alone, so queued loads run one after another. Its progress reads 0.3,
// 0.6 and 0.9 after the first three calls, and the fourth call switches.
void SceneManager::AdvanceLoading() {
    SceneState& state = State();
    if (state.pending.empty()) {
        return;
    }
    // This copy keeps the load alive after it is popped, so its fields can still be set once the
    // switch has run.
    const std::shared_ptr<AsyncLoad> load = state.pending.front();
    ++load->framesWaited;
    if (load->framesWaited <= LOAD_FRAMES) {
        load->progress = 0.9f * static_cast<float>(load->framesWaited) / LOAD_FRAMES;
        return;
    }
    state.pending.pop_front();
    SwitchTo(load->sceneName);
    load->progress = 1;
    load->done = true;
}

void SceneManager::SetSceneBuilder(SceneBuilder builder) {
    State().builder = std::move(builder);
}

bool SceneManager::SwitchTo(const std::string& name) {
    SceneState& state = State();
    auto scene = std::make_unique<Scene>(state.nextId++, name, false);
    {
        // Built apart and not yet awake, so a scene that fails to build leaves the current one alone.
        Lifecycle::BuildScope building;
        if (!state.builder) {
            Log::Error("[SceneManager] No scene builder is set; cannot load '" + name + "'");
            return false;
        }
        if (!state.builder(name, *scene)) {
            return false;
        }
    }

    std::vector<std::unique_ptr<Scene>> old;
    old.swap(state.scenes);
    // Every old scene is marked before the first is torn down, so a teardown hook sees none of
    // them as loaded.
    for (const auto& oldScene : old) {
        oldScene->loaded = false;
    }
    for (const auto& oldScene : old) {
        Unload(*oldScene);
    }
    // Until here `active` still points at an old scene, which `old` keeps alive during the
    // teardown hooks.
    state.scenes.push_back(std::move(scene));
    state.active = state.scenes.back().get();
    // Listeners already see the new scene as active. The scene they receive is empty of objects
    // and is freed right after, so they must not keep the reference.
    for (const auto& oldScene : old) {
        SceneUnloaded.Raise(*oldScene);
    }
    old.clear();

    // A copy, because hooks run by the activation may add or remove roots.
    const std::vector<SceneObject*> roots = state.active->RootObjects();
    Lifecycle::Activate(roots);
    return true;
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded = false;
    std::vector<SceneObject*> objects;
    for (SceneObject* root : scene.RootObjects()) {
        CollectAll(*root, objects);
    }
    // Runs while all objects and links still exist, so hooks can reach their parents, children and
    // siblings.
    Lifecycle::RunTeardownHooks(objects);
    // Links are cut across the whole scene before any object is freed, so no transform points to
    // one that is already gone while the list is cleared.
    scene.roots.clear();
    for (const auto& object : scene.objects) {
        object->GetTransform().children.clear();
        object->GetTransform().parent = nullptr;
    }
    scene.objects.clear();
}

// The persistent scene is torn down last. Unlike a switch, this raises no `SceneUnloaded`, and the
// builder and the id counter are kept.
void SceneManager::UnloadEverything() {
    SceneState& state = State();
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(state.scenes);
    if (state.persistent) {
        old.push_back(std::move(state.persistent));
    }
    state.active = nullptr;
    state.pending.clear();
    for (const auto& scene : old) {
        scene->loaded = false;
    }
    for (const auto& scene : old) {
        Unload(*scene);
    }
}

}  // namespace Engine
