#pragma once

#include <optional>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::Autoplay {

/// Where the active quest points the player, as its HUD shows it.
class IAutoplayQuestSource {
public:
    virtual ~IAutoplayQuestSource() = default;
    /// The active quest's target in the world; nothing without an active quest or target.
    virtual std::optional<Engine::Vector3> ActiveQuestTarget() const = 0;
    /// The guidance arrow's or route's next point; nothing when no guidance is shown.
    virtual std::optional<Engine::Vector3> GuidanceTarget() const = 0;
};

/// The finish board, while it is up.
class IAutoplayBoardSource {
public:
    virtual ~IAutoplayBoardSource() = default;
    /// Where to tap the board's next button (fractions of the screen from its top-left); nothing
    /// while the board or its button is not shown.
    virtual std::optional<Engine::Vector2> NextButtonTap() const = 0;
};

/// The quest and board parts of the game register here; the autoplayer reads, never writes, them.
struct AutoplaySources {
    static inline const IAutoplayQuestSource* Quests = nullptr;
    static inline const IAutoplayBoardSource* Board = nullptr;
};

}  // namespace MainProject::Autoplay
