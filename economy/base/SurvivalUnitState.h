#pragma once

namespace MainProject {

/// Where a survivor stands with the base.
enum class SurvivalUnitState {
    NotSaved = 0,  ///< not rescued yet
    NotBusy = 1,   ///< rescued, waiting for a building
    OnWork = 2,
};

/// "NotSaved", "NotBusy" or "OnWork", for run reports.
inline const char* SurvivalUnitStateName(SurvivalUnitState state) {
    switch (state) {
        case SurvivalUnitState::NotBusy:
            return "NotBusy";
        case SurvivalUnitState::OnWork:
            return "OnWork";
        case SurvivalUnitState::NotSaved:
            break;
    }
    return "NotSaved";
}

}  // namespace MainProject
