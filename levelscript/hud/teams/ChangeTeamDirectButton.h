#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace GameUI {
class ChangeTeamsButton;
}

namespace GameUI::Panels {

/// A side button of the team switch that forces one relation, lit while that relation holds.
class ChangeTeamDirectButton : public Engine::Component {
public:
    void Initialize(ChangeTeamsButton* button);
    /// Forces the relation this button stands for.
    void SetCustomMood();
    /// Lights the button when `isAlly` is its relation, else greys it.
    void Refresh(bool isAlly);

    template <class V>
    void VisitFields(V& visit) {
        visit("activeOnAllies", activeOnAllies);
        visit("selfImage", selfImage);
        visit("activeSprite", activeSprite);
        visit("inActiveSprite", inActiveSprite);
        visit("inactiveColor", inactiveColor);
    }

private:
    bool activeOnAllies = false;  ///< the relation this button stands for
    Engine::Ref<Engine::Image> selfImage;
    const Engine::Sprite* activeSprite = nullptr;
    const Engine::Sprite* inActiveSprite = nullptr;
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<ChangeTeamsButton> teamButton;
};

}  // namespace GameUI::Panels
