#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace MainProject::UiPart {

/// One "tool too weak" label. It switches itself off at the end of its own animation, which makes it free
/// for the next hit.
class RequiredLevelComponent : public Engine::Component {
public:
    /// Switches the label on and asks for tool level `level` + 1 (levels are 0-based inside the game).
    void Show(int level, Engine::Transform* target);
    void Deactivate();

    template <class V>
    void VisitFields(V& visit) {
        visit("textMesh", textMesh);
    }

private:
    Engine::Ref<Engine::Text> textMesh;
};

/// The labels that tell the player a tool is too weak for what it hits: free labels are reused in the
/// order they were made, and a new one is made only while all are showing.
class RequiredLevelPanel : public Engine::Component {
public:
    /// Shows a label asking for tool level `level` (0-based); `target` (may be null) is not used.
    void ShowRequiredLevel(int level, Engine::Transform* target);

    const std::vector<Engine::Ref<RequiredLevelComponent>>& Elements() const { return elements; }

    template <class V>
    void VisitFields(V& visit) {
        visit("templateObject", templateObject);
    }

private:
    Engine::TemplateRef<RequiredLevelComponent> templateObject;
    std::vector<Engine::Ref<RequiredLevelComponent>> elements;
};

}  // namespace MainProject::UiPart
