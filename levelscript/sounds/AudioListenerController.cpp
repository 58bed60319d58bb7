#include "levelscript/sounds/AudioListenerController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AudioListenerController);

}  // namespace MainProject
