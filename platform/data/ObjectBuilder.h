#pragma once

#include <map>
#include <string>

#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"

namespace Engine {

class Scene;
class SceneObject;
class Transform;

/// Builds object trees from their descriptions in scene and template files, without waking them:
///
///     {"name": "Guard", "id": 4, "active": true, "layer": 0,
///      "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///      "components": [{"type": "UnitHealth", "enabled": true, "MaxHealth": 100}],
///      "children": [ ... ]}
///
/// or an instance of a template with changes:
///
///     {"template": "templates/Citizen", "id": 7, "name": "Baker", "position": [3, 0, 1],
///      "overrides": [{"path": "Body", "component": "UnitHealth", "fields": {"MaxHealth": 50}}]}
///
/// Object references in fields are an id of an object in the same file, or {"id": 7, "path": "Body/Hand"};
/// they resolve once the whole file is built.
class ObjectBuilder {
public:
    /// Outside files are bounded: one build (a file with the templates it instantiates) makes at most
    /// this many objects, and an object takes at most this many components from one description.
    static constexpr int MAX_OBJECTS_PER_BUILD = 5000;
    static constexpr int MAX_COMPONENTS_PER_OBJECT = 256;

    ObjectBuilder(Scene& scene, ReadContext& context);

    /// Builds one description under `parent` (or as a root of the scene). Never null: a broken
    /// description still gives an object, so the rest of the file keeps its references.
    SceneObject& Build(const Json& description, Transform* parent);

    /// Takes one object from the build's budget (call before building a root of a list); false, with
    /// one error line per build, once it is spent.
    bool Admit();

    /// Resolves the object references read so far.
    void Finish() { context.RunDeferred(); }

private:
    /// Objects still allowed in this build, shared with the builders of the templates it instantiates.
    struct Budget {
        int left = MAX_OBJECTS_PER_BUILD;
        bool reported = false;
    };

    ObjectBuilder(Scene& scene, ReadContext& context, Budget& budget);
    void BuildChildren(const Json& children, SceneObject& object);
    SceneObject& BuildPlain(const Json& description, Transform* parent, const std::string& path);
    SceneObject& BuildInstance(const Json& description, Transform* parent, const std::string& path);
    void ApplyPose(const Json& description, SceneObject& object);
    void AddComponents(const Json& components, SceneObject& object, const std::string& path);
    void ApplyOverrides(const Json& overrides, SceneObject& object, const std::string& path);
    void Register(const Json& description, SceneObject& object);

    Scene& scene;
    ReadContext& context;
    Budget ownBudget;
    Budget& budget;
    std::map<int, SceneObject*> ids;
};

}  // namespace Engine
