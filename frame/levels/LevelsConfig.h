#pragma once

#include <string_view>
#include <vector>

#include "platform/data/Reflected.h"

namespace MainProject {

class LevelInfo;

/// The authored order of the levels.
class LevelsConfig : public Engine::Asset {
public:
    std::vector<const LevelInfo*> LevelsSequence;  ///< level assets in play order; may repeat

    /// The first level whose asset name is exactly `name` (case-sensitive), or null.
    const LevelInfo* FindLevelInfo(std::string_view name) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("LevelsSequence", LevelsSequence);
    }
};

}  // namespace MainProject
