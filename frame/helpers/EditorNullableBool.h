#pragma once

namespace Helpers {

/// An optional switch set on an asset: it applies only when `Change` is set.
struct EditorNullableBool {
    bool Change = false;  ///< whether the setting applies at all
    bool Value = false;   ///< the value it applies

    template <class V>
    void VisitFields(V& visit) {
        visit("Change", Change);
        visit("Value", Value);
    }
};

}  // namespace Helpers
