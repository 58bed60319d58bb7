#pragma once

namespace Shared {

/// What a rewarded video's callback learns.
struct AdsShowResult {
    bool Finished = false;  ///< watched to its end
};

}  // namespace Shared
