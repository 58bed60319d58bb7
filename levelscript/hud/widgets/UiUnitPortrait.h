#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/control/UserUnitController.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace MainProject::UiPart {

/// The portrait of the unit the player controls, from its kind's portrait; a kind without one leaves
/// the picture as it was.
class UiUnitPortrait : public Engine::Component {
public:
    /// The picture shown now; null before any.
    const Engine::Sprite* Shown() const;

    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("portraitImage", portraitImage);
    }

private:
    void OnChange(const UserUnitController::Data& before, const UserUnitController::Data& now);
    void Apply(const UserUnitController::Data& record);

    Engine::Ref<Engine::Image> portraitImage;
    Engine::Ref<UserUnitController> listened;
};

}  // namespace MainProject::UiPart
