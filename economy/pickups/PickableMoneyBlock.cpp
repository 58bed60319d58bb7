#include "economy/pickups/PickableMoneyBlock.h"

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(PickableMoneyBlock);

void PickableMoneyBlock::Initialize(Engine::Transform* target, int amount, float delay) {
    this->target = target != nullptr ? &target->GetObject() : nullptr;
    countToAdd = amount;
    delayToShow = delay;
}

}  // namespace MainProject
