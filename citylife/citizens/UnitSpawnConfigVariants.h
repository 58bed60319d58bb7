#pragma once

#include <vector>

#include "citylife/citizens/UnitSpawnConfig.h"

namespace MainProject {

/// A spawn config that draws its unit from several looks of one citizen, a new draw at every spawn.
class UnitSpawnConfigVariants : public UnitSpawnConfig {
public:
    std::vector<Engine::TemplateRef<UnitPart::IUnit>> CitizensVariants;

    /// A uniformly drawn variant; null without variants, so the spawn yields nothing.
    const Engine::Template* SpawnTemplate() const override;

    template <class V>
    void VisitFields(V& visit) {
        UnitSpawnConfig::VisitFields(visit);
        visit("CitizensVariants", CitizensVariants);
    }
};

}  // namespace MainProject
