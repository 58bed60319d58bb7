/*
 * Holds one shared, read-only flight, built on the first call to Default and reused afterwards.
 */
#include "economy/currency/AnimationCurveConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(AnimationCurveConfig);

const AnimationCurveConfig& AnimationCurveConfig::Default() {
    static const AnimationCurveConfig defaults;
    return defaults;
}

}  // namespace MainProject
