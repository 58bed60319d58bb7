/*
 * Builds the location text for error lines from the object, component and field being read, counts
 * those lines, and holds the reference lookups that wait for the build to end.
 */
#include "platform/data/ReadContext.h"

#include "platform/core/Log.h"

namespace Engine {

void ReadContext::Error(std::string_view message) const {
    ErrorAt(Where(), message);
}

void ReadContext::ErrorAt(const std::string& where, std::string_view message) const {
    ++errorCount;
    Log::Error("[Data] " + file + ": " + (where.empty() ? "" : where + ": ") + std::string(message) +
               consequence);
}

std::string ReadContext::Where() const {
    std::string where = objectPath;
    if (!componentName.empty()) {
        where += (where.empty() ? "" : ":") + componentName;
    }
    for (size_t i = 0; i < fieldPath.size(); ++i) {
        const std::string& field = fieldPath[i];
        // List indexes attach without a dot: "Player", "UnitHealth" and the fields "Items", "[2]",
        // "Name" give "Player:UnitHealth.Items[2].Name".
        const bool index = !field.empty() && field.front() == '[';
        where += (where.empty() || index ? "" : ".") + field;
    }
    return where;
}

SceneObject* ReadContext::ObjectById(int id) const {
    if (objectIds == nullptr) {
        return nullptr;
    }
    const auto found = objectIds->find(id);
    return found != objectIds->end() ? found->second : nullptr;
}

void ReadContext::RunDeferred() {
    std::vector<std::function<void()>> pending;
    // Emptied before running, so a callback may defer more work without disturbing this loop; that
    // work waits for the next call.
    pending.swap(deferred);
    for (const auto& resolve : pending) {
        resolve();
    }
}

}  // namespace Engine
