#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace GameUI {

/// The switch's knob: at the left anchor for allies, at the right one for enemies.
class ChangeTeamSlider : public Engine::Component {
public:
    /// Seconds of game time the knob takes to cross.
    static constexpr float MOVE_TIME = 0.3f;

    /// Puts the knob on the relation's side: at once when `forced`, else sliding there.
    void SetState(bool isAlly, bool forced);

    template <class V>
    void VisitFields(V& visit) {
        visit("leftAnchor", leftAnchor);
        visit("rightAnchor", rightAnchor);
        visit("slider", slider);
        visit("sliderIcon", sliderIcon);
        visit("allySprite", allySprite);
        visit("enemiesSprite", enemiesSprite);
    }

private:
    Engine::Ref<Engine::SceneObject> leftAnchor;
    Engine::Ref<Engine::SceneObject> rightAnchor;
    Engine::Ref<Engine::SceneObject> slider;
    Engine::Ref<Engine::Image> sliderIcon;
    const Engine::Sprite* allySprite = nullptr;
    const Engine::Sprite* enemiesSprite = nullptr;
};

}  // namespace GameUI
