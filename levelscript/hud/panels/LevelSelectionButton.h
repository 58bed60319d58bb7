#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace GameUI {

class DebugPanel;

/// One level's button in the debug menu: shows the level's name and jumps to it when clicked.
class LevelSelectionButton : public Engine::Component {
public:
    Engine::Ref<Engine::Text> selfText;  ///< shows the level's name

    /// Stores the panel and the index and shows the name (empty for none).
    void Initialize(int id, const std::string& levelName, DebugPanel* panel);
    /// Loads the button's level through the panel.
    void OnClick();
    int LevelId() const { return levelId; }

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfText", selfText);
    }

private:
    Engine::Ref<DebugPanel> debugPanel;
    int levelId = 0;
};

}  // namespace GameUI
