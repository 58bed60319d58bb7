#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Transform;
}

namespace MainProject::UiPart {

/// The labels that tell the player a tool is too weak for what it hits. For now it shows nothing.
class RequiredLevelPanel : public Engine::Component {
public:
    /// Shows a label asking for tool level `level` (0-based); `target` (may be null) is not used. Nothing
    /// yet.
    void ShowRequiredLevel(int level, Engine::Transform* target);

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
