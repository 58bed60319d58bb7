#pragma once

#include "platform/core/Component.h"

namespace Engine {

/// A control the player can use: a button, a toggle, a text field.
class Selectable : public Component {
public:
    bool Interactable =
        true;  ///< false: the control ignores the player (the canvas groups above can also lock it)

    template <class V>
    void VisitFields(V& visit) {
        visit("Interactable", Interactable);
    }

    /// Its own switch is on, no canvas group above locks it, and it is enabled on an active object.
    bool IsInteractable() const;
};

}  // namespace Engine
