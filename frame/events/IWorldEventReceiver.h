#pragma once

#include "frame/ids/ITransform.h"

namespace MainProject {

class WorldEventBase;

/// Listens to world events; a range receiver's position is its transform's position.
class IWorldEventReceiver : public virtual ITransform {
public:
    virtual void ReceiveWorldEvent(const WorldEventBase& event) = 0;
};

}  // namespace MainProject
