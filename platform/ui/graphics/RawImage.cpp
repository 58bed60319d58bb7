/*
 * Registers the raw image component, whose behaviour sits in its class.
 */
#include "platform/ui/graphics/RawImage.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace Engine {

TOWNHOLD_COMPONENT(RawImage);

}  // namespace Engine
