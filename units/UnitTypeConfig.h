#pragma once

#include "platform/data/Reflected.h"
#include "platform/data/Template.h"
#include "platform/ui/graphics/Sprite.h"

namespace MainProject::UnitPart {

/// A kind of unit as the HUD shows it.
class UnitTypeConfig : public Engine::Asset {
public:
    const Engine::Sprite* Portrait = nullptr;  ///< the HUD portrait; may be empty
    const Engine::Template* CustomHealthBar =
        nullptr;  ///< health bar used instead of the default; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("Portrait", Portrait);
        visit("CustomHealthBar", CustomHealthBar);
    }
};

}  // namespace MainProject::UnitPart
