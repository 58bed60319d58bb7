#pragma once

#include <functional>

#include "economy/currency/TransportableObject.h"
#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace MainProject {

/// The level's currency visuals: flies one visual per paid batch between the player and a receiver,
/// on a pooled carrier.
class CurrencyGenerator : public Engine::Component {
public:
    /// Flies a pooled instance of `visualTemplate` from `start` to `end` (world points), turned at
    /// random; `onFinish` (may be empty) runs on arrival, after carrier and visual went back.
    void GenerateCurrency(const Engine::Template* visualTemplate, Engine::Vector3 start,
                          bool withRandomRotate, Engine::Vector3 end, std::function<void()> onFinish);
    /// Carries an existing visual from where it is to `end` on the carrier's moving flight; both go
    /// back to the pool on arrival, then `onFinish` runs.
    void MoveCurrency(Engine::SceneObject* visual, Engine::Vector3 end, std::function<void()> onFinish);

    template <class V>
    void VisitFields(V& visit) {
        visit("transportableTemplate", transportableTemplate);
    }

private:
    /// A carrier from the pool at the pose; null (with an error line) when none can be had.
    TransportableObject* TakeCarrier(Engine::Vector3 position, Engine::Quaternion rotation);

    Engine::TemplateRef<TransportableObject> transportableTemplate;
};

}  // namespace MainProject
