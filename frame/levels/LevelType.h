#pragma once

namespace MainProject {

/// The kind of a level; kept on the level asset for the tools, no behaviour reads it.
enum class LevelType {
    InGame = 0,
    Chat = 10,
};

}  // namespace MainProject
