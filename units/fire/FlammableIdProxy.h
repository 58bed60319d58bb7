#pragma once

#include "frame/ids/ProxyById.h"
#include "units/fire/IFlammable.h"

namespace MainProject::FirePart {

/// A handle to a flammable for one pool life: empty once the object went back to the pool.
class FlammableIdProxy : public ProxyById<IFlammable> {
public:
    FlammableIdProxy() = default;
    explicit FlammableIdProxy(IFlammable& flammable) : ProxyById<IFlammable>(flammable) {}
};

}  // namespace MainProject::FirePart
