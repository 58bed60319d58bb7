#pragma once

namespace MainProject {

/// The look of a screen-edge indicator, by what it points at.
enum class TargetIndicatorSkin { Bandit = 0, Fire = 1, Sign = 2 };

}  // namespace MainProject
