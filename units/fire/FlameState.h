#pragma once

namespace MainProject::FirePart {

/// How a flammable burns; data stores the numbers.
enum class FlameState {
    Non = 0,     ///< cold
    Hot = 1,     ///< heated, not yet burning
    OnFire = 2,  ///< burning: heats its neighbours and hurts what stands close
};

}  // namespace MainProject::FirePart
