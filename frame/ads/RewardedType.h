#pragma once

namespace Shared {

/// Where a rewarded video is offered; each kind has its own publisher placement.
enum class RewardedType {
    Default = 0,
};

}  // namespace Shared
