#pragma once

namespace MainProject {

/// Run state of an AI action or a step-sequence interaction; authored data refers to it by number.
enum class AiActionState {
    Non = 0,           ///< never started, or reset
    InProgress = 1,    ///< running its main sequence
    Interrupting = 2,  ///< running its interrupt sequence
    IsCompleted = 3,   ///< its stack ran empty
};

}  // namespace MainProject
