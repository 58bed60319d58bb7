#pragma once

#include "frame/ids/IInGameObject.h"

namespace MainProject {

/// A drivable car of the world.
class ICar : public virtual IInGameObject {};

}  // namespace MainProject
