#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace Engine {

/// An invisible graphic: its rectangle takes touches and nothing is drawn.
class TouchArea : public Graphic {};

}  // namespace Engine
