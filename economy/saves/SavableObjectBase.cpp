/*
 * Links a savable object to its channel: waking hooks the change event to the queue, starting
 * reads the record back.
 */
#include "economy/saves/SavableObjectBase.h"

#include "economy/saves/GameSaveData.h"
#include "economy/saves/SavesController.h"

namespace MainProject {

void SavableObjectBase::Awake() {
    OnChange.Subscribe(this, &SavableObjectBase::MarkMeOnSaveData);
}

void SavableObjectBase::Start() {
    Load();
}

void SavableObjectBase::MarkMeOnSaveData() {
    if (GameSaveData* channel = GetSpecificSaveData()) {
        channel->AddWaitedSaver(*this);
    }
}

GameSaveData* SavableObjectBase::GetSpecificSaveData() {
    // Masks are positive, so -1 means not asked yet; `GetMask` must therefore give the same answer
    // for the object's whole life.
    if (mask < 0) {
        mask = GetMask();
    }
    SavesController* service = SavesController::Current();
    return service != nullptr ? service->GetSpecificData(mask) : nullptr;
}

}  // namespace MainProject
