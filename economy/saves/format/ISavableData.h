#pragma once

namespace Engine {
class BinaryReader;
class BinaryWriter;
}  // namespace Engine

namespace MainProject {

/// A save record: one object's saved state, as a save file holds it after the object's save name.
class ISavableData {
public:
    virtual ~ISavableData() = default;

    virtual void Write(Engine::BinaryWriter& writer) const = 0;
    /// False when the bytes end early; the record is then left in an unspecified but valid state.
    virtual bool Load(Engine::BinaryReader& reader) = 0;

    bool operator==(const ISavableData&) const = default;
};

}  // namespace MainProject
