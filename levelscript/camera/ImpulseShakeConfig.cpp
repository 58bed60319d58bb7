/*
 * Registers ImpulseShakeConfig for reflection, with its pointers' asset types included in full.
 */
#include "levelscript/camera/ImpulseShakeConfig.h"

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ImpulseShakeConfig);

}  // namespace MainProject
