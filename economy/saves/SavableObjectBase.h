#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace MainProject {

class GameSaveData;

/// A scene component whose state the level's save service keeps across plays. A subclass raises
/// `OnChange` whenever its saved state changes; that queues it in its channel, and the channel's next
/// autosave visit calls its `UpdateSavableData` and writes the file. When it starts it reads its
/// record back with `Load`. Subclasses that override `Awake` or `Start` call these base versions.
class SavableObjectBase : public Engine::Component {
public:
    /// Raised by the subclass whenever its saved state changes.
    Engine::Event<> OnChange;

    /// The record's key within the channel; objects with the same name share one record.
    virtual std::string GetSaveName() const = 0;

    /// Binds `MarkMeOnSaveData` to `OnChange`.
    void Awake() override;
    /// Runs `Load`.
    void Start() override;

    /// Queues the object in its channel under its save name.
    virtual void MarkMeOnSaveData();
    /// Reads the object's record from its channel and applies it; no record keeps the authored state.
    virtual void Load() = 0;
    /// Writes the object's current state into its record and puts it in its channel.
    virtual void UpdateSavableData() = 0;
    /// The channel mask: 16 mining zones, 8 build zones, 4 factories, 2 health.
    virtual int GetMask() const = 0;

    /// The object's channel in the level's save service; null without a service.
    GameSaveData* GetSpecificSaveData();

private:
    int mask = -1;  // cached on first use
};

}  // namespace MainProject
