#pragma once

namespace MainProject {

/// Something a build zone reveals when it is paid: shown unbuilt while the zone waits, built after.
class IBuildingBase {
public:
    virtual ~IBuildingBase() = default;
    /// Whether the zone grows it from zero scale when it reveals it.
    virtual bool AppearFromScale() const = 0;
    /// Shows the unbuilt state.
    virtual void MakeInactive() = 0;
    /// Shows the built state.
    virtual void Activate() = 0;
};

}  // namespace MainProject
