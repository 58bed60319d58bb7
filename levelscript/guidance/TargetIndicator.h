#pragma once

#include <vector>

#include "levelscript/guidance/TargetIndicatorSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Quaternion.h"

namespace Engine {
class Animator;
class Image;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace MainProject {

/// How the indicator shows its target: an arrow at the screen's edge, or a box over the target.
enum class TargetIndicatorType { Arrow = 0, Box = 1 };

/// The HUD's pointer at a target: its look comes from a skin, its form from the active type.
class TargetIndicator : public Engine::Component {
public:
    /// Name of the animator bool that makes the arrow blink.
    static constexpr const char* BLINK_PARAMETER = "Blink";

    /// The objects shown for one form of the indicator.
    struct IndicatorTypeWithSprite {
        TargetIndicatorType Type = TargetIndicatorType::Arrow;
        std::vector<Engine::Ref<Engine::SceneObject>> ActiveObjects;

        template <class V>
        void VisitFields(V& visit) {
            visit("Type", Type);
            visit("ActiveObjects", ActiveObjects);
        }
    };

    /// The pictures and colours of one skin.
    struct Skins {
        TargetIndicatorSkin Skin = TargetIndicatorSkin::Bandit;
        const Engine::Sprite* RotetableSprite = nullptr;
        const Engine::Sprite* IconSprite = nullptr;
        Engine::Color IconColor = Engine::Color::White();
        Engine::Color TargetIconColor = Engine::Color::White();

        template <class V>
        void VisitFields(V& visit) {
            visit("Skin", Skin);
            visit("RotetableSprite", RotetableSprite);
            visit("IconSprite", IconSprite);
            visit("IconColor", IconColor);
            visit("TargetIconColor", TargetIconColor);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("rotateablePart", rotateablePart);
        visit("indicators", indicators);
        visit("rotetableImage", rotetableImage);
        visit("iconImage", iconImage);
        visit("targetIconImage", targetIconImage);
        visit("skins", skins);
    }

    void Awake() override;

    /// The first entry of `skins` for `skin`; nothing without one.
    void SetSkin(TargetIndicatorSkin skin);
    /// Sets "Blink" for the arrow on every call; switches the shown objects only on a change of type.
    void SetActiveType(TargetIndicatorType type);
    void SetRotation(Engine::Quaternion rotation);

    TargetIndicatorType ActiveType() const { return activeType; }
    /// The skin set last, for the run report.
    TargetIndicatorSkin CurrentSkin() const { return currentSkin; }

private:
    Engine::Ref<Engine::SceneObject> rotateablePart;
    std::vector<IndicatorTypeWithSprite> indicators;
    Engine::Ref<Engine::Image> rotetableImage;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Image> targetIconImage;
    std::vector<Skins> skins;
    Engine::Ref<Engine::Animator> selfAnimator;
    TargetIndicatorType activeType = TargetIndicatorType::Arrow;
    TargetIndicatorSkin currentSkin = TargetIndicatorSkin::Bandit;
};

}  // namespace MainProject
