#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

/// Where a read is (file, object, field) for error lines, and the object ids of the scene or template
/// being built, so references to other objects resolve once everything exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }

    /// Writes one error line: "[Data] FILE: WHERE: MESSAGE".
    void Error(std::string_view message) const;
    /// The same line for a location taken earlier (references resolved after the build).
    void ErrorAt(const std::string& where, std::string_view message) const;
    /// Error lines written so far, so a reader can tell whether a record read cleanly.
    int ErrorCount() const { return errorCount; }
    /// Appended to every line from now on, for readers that drop what is bad ("; the event is skipped").
    void SetConsequence(std::string text) { consequence = std::move(text); }

    /// The dotted location of the value being read ("Player/Body:UnitHealth.MaxHealth").
    std::string Where() const;
    void PushField(std::string_view name) { fieldPath.emplace_back(name); }
    void PopField() { fieldPath.pop_back(); }
    void SetObjectPath(std::string path) { objectPath = std::move(path); }
    void SetComponent(std::string name) { componentName = std::move(name); }

    /// Object references can only be read while building objects.
    bool AllowsObjectReferences() const { return objectIds != nullptr; }
    void SetObjectIds(std::map<int, SceneObject*>* ids) { objectIds = ids; }
    SceneObject* ObjectById(int id) const;

    /// Runs after every object of the build exists.
    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }
    void RunDeferred();

private:
    std::string file;
    std::string consequence;
    mutable int errorCount = 0;
    std::string objectPath;
    std::string componentName;
    std::vector<std::string> fieldPath;
    std::map<int, SceneObject*>* objectIds = nullptr;
    std::vector<std::function<void()>> deferred;
};

}  // namespace Engine
