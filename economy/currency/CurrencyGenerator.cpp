/*
 * Sends currency visuals flying on pooled carriers. GenerateCurrency has the carrier work from a
 * visual template, while MoveCurrency hands it an existing visual; both get the carrier from
 * TakeCarrier and pass it a callback built by ReturnThenFinish. Whether or not a carrier can be
 * had, the caller's onFinish is run when it is set, so payment logic can depend on it.
 */
#include "economy/currency/CurrencyGenerator.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CurrencyGenerator);

namespace {

constexpr const char* NO_CARRIER_ERROR =
    "CurrencyGenerator: the carrier template has no TransportableObject: ";

/// On arrival the carrier goes back with its visual, then the caller hears of it.
TransportableObject::OnFinishMove ReturnThenFinish(TransportableObject& carrier,
                                                   std::function<void()> onFinish) {
    // The carrier is held through a Ref and looked up on arrival, so if it has been destroyed by
    // then the return is skipped and onFinish still runs.
    return [carrier = Engine::Ref<TransportableObject>(&carrier), onFinish = std::move(onFinish)](
               AnimationCurveMovement&, const std::any&) {
        if (TransportableObject* arrived = carrier.Get()) {
            arrived->Destroy(0, false);
        }
        // Calling an empty std::function throws, so each call is guarded by this test.
        if (onFinish) {
            onFinish();
        }
    };
}

}  // namespace

TransportableObject* CurrencyGenerator::TakeCarrier(Engine::Vector3 position, Engine::Quaternion rotation) {
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    Engine::SceneObject* instance = pool.Pop(transportableTemplate.asset, position, rotation);
    if (instance == nullptr) {
        return nullptr;  // the pool has said why
    }
    TransportableObject* carrier = instance->GetComponent<TransportableObject>();
    if (carrier == nullptr) {
        Engine::Log::Error(NO_CARRIER_ERROR + GetObject().Name());
        // An instance without the component cannot carry anything, so it goes straight back to the
        // pool instead of staying in the scene. The null pointer is then returned, and callers
        // treat it like an empty pool.
        pool.Push(instance);
    }
    return carrier;
}

void CurrencyGenerator::GenerateCurrency(const Engine::Template* visualTemplate, Engine::Vector3 start,
                                         bool withRandomRotate, Engine::Vector3 end,
                                         std::function<void()> onFinish) {
    const Engine::Quaternion randomRotation =
        Engine::Quaternion::Euler(Engine::Random::InsideUnitSphere() * 360.0f);
    TransportableObject* carrier =
        TakeCarrier(start, withRandomRotate ? randomRotation : Engine::Quaternion::Identity());
    if (carrier == nullptr) {
        // Nothing can fly: the payment still counts.
        if (onFinish) {
            onFinish();
        }
        return;
    }
    carrier->GetTransform().SetRotation(randomRotation);
    // The carrier's present rotation is passed as the target one as well, so the flight is asked
    // for no further turn.
    carrier->Take(visualTemplate, end, carrier->GetTransform().Rotation(),
                  ReturnThenFinish(*carrier, std::move(onFinish)));
}

void CurrencyGenerator::MoveCurrency(Engine::SceneObject* visual, Engine::Vector3 end,
                                     std::function<void()> onFinish) {
    // The carrier is taken at the visual's own pose, so the flight begins where the visual already
    // is. A null visual is folded into the no-carrier case, and no carrier is taken from the pool
    // for it.
    TransportableObject* carrier =
        visual != nullptr ? TakeCarrier(visual->GetTransform().Position(), visual->GetTransform().Rotation())
                          : nullptr;
    if (carrier == nullptr) {
        // With nothing to fly, the caller is told at once, so it is not left waiting for an
        // arrival.
        if (onFinish) {
            onFinish();
        }
        return;
    }
    carrier->Move(visual, end, carrier->GetTransform().Rotation(),
                  ReturnThenFinish(*carrier, std::move(onFinish)));
}

}  // namespace MainProject
