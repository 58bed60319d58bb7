#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class Text;
class Transform;
}  // namespace Engine

namespace GameUI::Panels {

/// The small "lvl N" pop-up over an upgrade card. Its "Show" animation switches it off at its end
/// (an event bound to `Deactivate`), after which the card may reuse it.
class CardArrows : public Engine::Component {
public:
    /// Over `parent`'s world position, switched on, "Show" played from its start, with `text`.
    void Activate(Engine::Transform& parent, const std::string& text);
    void Deactivate();
    bool IsActive() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfAnimator", selfAnimator);
        visit("textMesh", textMesh);
    }

private:
    Engine::Ref<Engine::Animator> selfAnimator;
    Engine::Ref<Engine::Text> textMesh;
};

}  // namespace GameUI::Panels
