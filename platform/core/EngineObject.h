#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// Generational handle of a live engine object; zero generation is null.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    bool operator==(const ObjectHandle&) const = default;
    /// The handle as one number (generation high, index low): a key for maps and sets, zero when null.
    constexpr uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
};

/// Base of everything that lives in a scene (objects and their components). Each one owns a slot in
/// a global table, so a handle taken from it reads empty once it is destroyed.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectHandle Handle() const { return handle; }

    /// The live object behind a handle, or null when it was destroyed.
    static EngineObject* Resolve(ObjectHandle handle);

private:
    ObjectHandle handle;
};

}  // namespace Engine
