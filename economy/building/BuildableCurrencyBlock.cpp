/*
 * Shows one price entry as a currency visual and a number, and launches the flying visuals when
 * some of it is paid. Initialize looks up the currency's template and text colour, borrows a
 * visual from the level's object pool and sets the count. OnDisable gives that visual back, so
 * each borrowed object returns to the pool with its block's switch-off.
 */
#include "economy/building/BuildableCurrencyBlock.h"

#include <string>

#include "economy/currency/CurrencyGenerator.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject {

TOWNHOLD_COMPONENT(BuildableCurrencyBlock);

void BuildableCurrencyBlock::Initialize(const BuildableInfo& info) {
    GetTransform().SetLocalScale(Engine::Vector3::One());
    currency = info.Currency;
    const PlayerCurrencyConfig* table =
        Game::GameConfig != nullptr ? Game::GameConfig->CurrencyConfig : nullptr;
    visualTemplate = table != nullptr ? table->GetCurrencyVisualTemplate(currency) : nullptr;
    const PlayerCurrencyConfig::PlayerCurrencyInfo* row =
        table != nullptr ? table->GetCurrencyInfo(currency) : nullptr;
    // A block initialised again while it still holds a visual keeps that one instead of borrowing
    // a second, which would leave the first without an owner.
    if (useVisual && visualTemplate != nullptr && !visualObject) {
        Engine::SceneObject* hang = visualTransform.Get();
        Engine::SceneObject* shown = InGameContext::LevelObjectsPool().Pop(
            visualTemplate, hang != nullptr ? &hang->GetTransform() : &GetTransform());
        if (shown != nullptr) {
            // A pooled object can still carry the scale of its last use.
            shown->GetTransform().SetLocalScale(Engine::Vector3::One());
            visualObject = shown;
        }
    }
    currentCount = info.Count;
    if (Engine::Text* label = text.Get()) {
        if (row != nullptr) {
            label->Color = row->CurrencyTextColor;
        }
    }
    UpdateVisual();
}

void BuildableCurrencyBlock::ShowFlyingMoney(Engine::Vector3 unitPosition,
                                             const Engine::Transform* specificTarget) {
    CurrencyGenerator* generator =
        InGameContext::Current != nullptr ? InGameContext::Current->CurrencyGenerator() : nullptr;
    if (generator == nullptr) {
        return;
    }
    const Engine::Transform* target = specificTarget;
    if (target == nullptr) {
        const Engine::SceneObject* hang = visualTransform.Get();
        target = hang != nullptr ? &hang->GetTransform() : &GetTransform();
    }
    // The target's position is read once, at launch, so the call passes a fixed point and not the
    // moving transform.
    generator->GenerateCurrency(visualTemplate, unitPosition, true, target->Position(), {});
}

void BuildableCurrencyBlock::UpdateVisual() {
    if (Engine::Text* label = text.Get()) {
        label->SetText(std::to_string(currentCount));
    }
}

void BuildableCurrencyBlock::SetCurrentCount(int count) {
    currentCount = count;
    UpdateVisual();
}

void BuildableCurrencyBlock::OnDisable() {
    if (Engine::SceneObject* shown = visualObject.Get()) {
        InGameContext::LevelObjectsPool().Push(shown);
    }
    // Initialize borrows a visual only when none is held, so the reference must be cleared for the
    // next use.
    visualObject = nullptr;
}

}  // namespace MainProject
