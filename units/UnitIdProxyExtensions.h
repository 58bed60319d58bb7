#pragma once

namespace MainProject::UnitPart {

class UnitIdProxy;

/// Static helpers over unit handles.
struct UnitIdProxyExtensions {
    /// False for a null handle, else the handle's `IsAvailable`.
    static bool IsAvailable(const UnitIdProxy& handle);
};

}  // namespace MainProject::UnitPart
