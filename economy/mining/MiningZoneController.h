#pragma once

#include <string>
#include <vector>

#include "economy/saves/SavableObjectBase.h"
#include "economy/saves/format/MiningZoneSaveData.h"
#include "platform/core/Ref.h"

namespace MainProject {

class MiningObject;

/// Keeps the one-off resource nodes below it mined out across plays: records each one that dies and,
/// when the level loads again, switches the recorded ones off before anyone can mine them.
class MiningZoneController : public SavableObjectBase {
public:
    /// The mining-zone channel.
    static constexpr int SAVE_MASK = 16;
    /// Appended to the zone object's name to make its save name.
    static constexpr const char* SAVE_NAME_SUFFIX = "zns";

    std::string GetSaveName() const override;
    int GetMask() const override { return SAVE_MASK; }
    void Load() override;
    void UpdateSavableData() override;

    /// Records that the node, one of this zone's, is mined out, and queues the zone for the autosave.
    void OnZoneMinedCompletelly(MiningObject* node);

    /// The zone's one-off nodes in the order their saved indices refer to.
    const std::vector<Engine::Ref<MiningObject>>& Zones() const { return zones; }
    const MiningZoneSaveData& SaveData() const { return saveData; }

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V&) {}

private:
    MiningZoneSaveData saveData;
    std::vector<Engine::Ref<MiningObject>> zones;
};

}  // namespace MainProject
