/*
 * Remembers which one-off nodes of a zone are mined out and switches them off again on load.
 * `Awake` builds the numbered node list and subscribes to the nodes; a node's event then adds its
 * index to the record and raises `OnChange`, and `UpdateSavableData` copies the record into the
 * save channel. `Load` goes the other way and needs the list from `Awake`, since the record holds
 * nothing but indices into it.
 */
#include "economy/mining/MiningZoneController.h"

#include <algorithm>
#include <limits>

#include "economy/mining/MiningObject.h"
#include "economy/saves/GameSaveData.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(MiningZoneController);

std::string MiningZoneController::GetSaveName() const {
    // The object's name is part of the save key: a zone named "Quarry" saves as "Quarryzns", and
    // after a rename `Load` looks under a different key.
    return GetObject().Name() + SAVE_NAME_SUFFIX;
}

void MiningZoneController::Awake() {
    SavableObjectBase::Awake();
    saveData = MiningZoneSaveData();

    // Indices refer to each node's place within its own parent, so a zone split into sub-groups keeps
    // its numbering when a sub-group is moved; ties keep the hierarchy order.
    std::vector<MiningObject*> found = GetObject().GetComponentsInChildren<MiningObject>(false);
    // With nodes at places 0 and 2 in one group and 1 in another, the order becomes 0, 1, 2 across
    // both groups.
    std::stable_sort(found.begin(), found.end(), [](const MiningObject* a, const MiningObject* b) {
        return a->GetTransform().SiblingIndex() < b->GetTransform().SiblingIndex();
    });
    zones.clear();
    for (MiningObject* node : found) {
        // Nodes that are not one-off take no index. Inserting, removing or reordering one-off
        // nodes shifts the numbers after them, and existing saves would then point at other nodes.
        if (node->OneOff()) {
            zones.emplace_back(node);
            node->OnDisabled.Subscribe(this, &MiningZoneController::OnZoneMinedCompletelly);
        }
    }
}

void MiningZoneController::OnDestroy() {
    for (const Engine::Ref<MiningObject>& entry : zones) {
        if (MiningObject* node = entry.Get()) {
            node->OnDisabled.Unsubscribe(this, &MiningZoneController::OnZoneMinedCompletelly);
        }
    }
}

void MiningZoneController::OnZoneMinedCompletelly(MiningObject* node) {
    const auto found = std::find(zones.begin(), zones.end(), Engine::Ref<MiningObject>(node));
    const auto index = static_cast<size_t>(found - zones.begin());
    // The index is stored in 16 bits, so 65535 is the last one that can be recorded; a larger one
    // would wrap round to another node's index.
    if (found == zones.end() || index > std::numeric_limits<uint16_t>::max()) {
        return;
    }
    saveData.CompletedMiningZonesIds.push_back(static_cast<uint16_t>(index));
    OnChange.Raise();
}

void MiningZoneController::Load() {
    const GameSaveData* channel = GetSpecificSaveData();
    const MiningZoneSaveData* record = channel != nullptr ? channel->FindMiningZone(GetSaveName()) : nullptr;
    if (record == nullptr) {
        return;
    }
    // Takes over the whole record, so nodes mined later are appended to the saved ones and the
    // next save holds both.
    saveData = *record;
    // Indices past the zone's nodes (a zone that lost nodes since the save) are ignored.
    for (const uint16_t index : saveData.CompletedMiningZonesIds) {
        if (index >= zones.size()) {
            continue;
        }
        if (MiningObject* node = zones[index].Get()) {
            node->Deactivate();
        }
    }
}

void MiningZoneController::UpdateSavableData() {
    if (GameSaveData* channel = GetSpecificSaveData()) {
        channel->AddMiningZone(GetSaveName(), saveData);
    }
}

}  // namespace MainProject
