#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

/// A loaded scene: it owns its objects and keeps its root objects in order.
class Scene {
public:
    Scene(int id, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Never reused within a run, so a component can remember its scene and ask later.
    int Id() const { return id; }
    const std::string& Name() const { return name; }
    /// False from the start of the scene's teardown on.
    bool IsLoaded() const { return loaded; }
    bool IsPersistent() const { return persistent; }
    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    size_t ObjectCount() const { return objects.size(); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    /// Moves the object and its descendants from their scene into this one.
    void TakeSubtree(SceneObject& object);
    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);

    int id;
    std::string name;
    bool persistent;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> objects;  // every object of the scene, roots and descendants
    std::vector<SceneObject*> roots;
};

}  // namespace Engine
