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
    ObjectBuilder(Scene& scene, ReadContext& context);

    /// Builds one description under `parent` (or as a root of the scene). Never null: a broken
    /// description still gives an object, so the rest of the file keeps its references.
    SceneObject& Build(const Json& description, Transform* parent);

    /// Resolves the object references read so far.
    void Finish() { context.RunDeferred(); }

private:
    SceneObject& BuildPlain(const Json& description, Transform* parent, const std::string& path);
    SceneObject& BuildInstance(const Json& description, Transform* parent, const std::string& path);
    void ApplyPose(const Json& description, SceneObject& object);
    void AddComponents(const Json& components, SceneObject& object, const std::string& path);
    void ApplyOverrides(const Json& overrides, SceneObject& object, const std::string& path);
    void Register(const Json& description, SceneObject& object);

    Scene& scene;
    ReadContext& context;
    std::map<int, SceneObject*> ids;
};

}  // namespace Engine
