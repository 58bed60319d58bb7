/*
 * Keeps a survivor's rescue and workplace across plays through two settings keys built from its
 * name. Waking reads the rescue key and registers the survivor with the level's base; starting
 * passes the stored building name to the base with force on. SetWork hands control to the building
 * and then writes the name that a later Start reads.
 */
#include "economy/base/SurvivalUnitBase.h"

#include "economy/base/BaseController.h"
#include "economy/base/IWorkBuilding.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "units/ai/SimpleAIController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(SurvivalUnitBase);
TOWNHOLD_METHOD(SurvivalUnitBase, MarkAsSaved);

namespace {
BaseController* LevelBase() {
    return InGameContext::Current != nullptr ? InGameContext::Current->BaseController.Get() : nullptr;
}
}  // namespace

void SurvivalUnitBase::Awake() {
    state =
        Engine::SettingsStore::HasKey(SavedName()) ? SurvivalUnitState::NotBusy : SurvivalUnitState::NotSaved;
    aiController = GetObject().GetComponent<SimpleAI::SimpleAIController>();
    if (BaseController* base = LevelBase()) {
        base->RegisterSurvival(*this);
    }
}

void SurvivalUnitBase::Start() {
    const std::string workName = Engine::SettingsStore::GetString(UnitWorkName());
    if (workName.empty()) {
        return;
    }
    // Buildings register with the base in their own Awake, so the name is looked up from Start and
    // not from this unit's Awake.
    if (BaseController* base = LevelBase()) {
        base->SetWork(workName, *this, true);
    }
}

UnitPart::IUnit* SurvivalUnitBase::Unit() const {
    return GetObject().GetComponent<UnitPart::IUnit>();
}

void SurvivalUnitBase::SetWork(IWorkBuilding& building, bool force) {
    // Set before the building is called, so the building already sees the survivor as OnWork.
    work = &building;
    state = SurvivalUnitState::OnWork;
    if (force) {
        building.TeleportSurvival(*this);
    } else {
        building.EscortSurvival(*this);
    }
    Engine::SettingsStore::SetString(UnitWorkName(), building.BuildingName());
    Engine::SettingsStore::Save();
}

void SurvivalUnitBase::MarkAsSaved() {
    Engine::SettingsStore::SetInt(SavedName(), 1);
    Engine::SettingsStore::Save();
    if (state != SurvivalUnitState::OnWork) {
        state = SurvivalUnitState::NotBusy;
    }
}

}  // namespace MainProject
