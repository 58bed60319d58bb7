#pragma once

#include <string>
#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {

/// Two layers whose shapes pass through each other and raise nothing.
struct LayerPair {
    std::string A;  ///< a layer name from `PhysicsLayers::Names`
    std::string B;  ///< a layer name from `PhysicsLayers::Names`; may equal A

    template <class V>
    void VisitFields(V& visit) {
        visit("A", A);
        visit("B", B);
    }
};

/// The project's layer names and which layers do not collide (`content/resources/PhysicsLayers.json`).
class PhysicsLayers : public Asset {
public:
    std::vector<std::string> Names;       ///< layer names by index, up to 32; "" for an unused index
    std::vector<LayerPair> IgnoredPairs;  ///< every other pair of layers collides

    template <class V>
    void VisitFields(V& visit) {
        visit("Names", Names);
        visit("IgnoredPairs", IgnoredPairs);
    }
};

}  // namespace Engine
