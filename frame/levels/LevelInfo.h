#pragma once

#include <string>

#include "frame/levels/LevelType.h"
#include "platform/data/Reflected.h"

namespace MainProject {

/// One level of the game: the scene it plays in and its kind.
class LevelInfo : public Engine::Asset {
public:
    MainProject::LevelType LevelType =
        MainProject::LevelType::InGame;  ///< the level's kind: InGame 0 or Chat 10

    /// The name of the level's scene under `content/scenes/`.
    virtual const std::string& SceneName() const { return sceneName; }

    template <class V>
    void VisitFields(V& visit) {
        visit("sceneName", sceneName);
        visit("LevelType", LevelType);
    }

private:
    std::string sceneName;
};

}  // namespace MainProject
