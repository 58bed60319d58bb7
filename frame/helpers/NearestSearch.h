#pragma once

#include <limits>

#include "platform/core/math/Vector3.h"

namespace Helpers {

/// The running best of a nearest-thing search; a candidate replaces it only when strictly nearer, so
/// among equally near ones the first offered wins. Distances are compared squared.
template <class T>
struct NearestSearch {
    Engine::Vector3 from;
    T* best = nullptr;
    float bestSqrDistance = std::numeric_limits<float>::max();

    void Offer(T& candidate, Engine::Vector3 position) {
        const float sqrDistance = (position - from).SqrMagnitude();
        if (sqrDistance < bestSqrDistance) {
            bestSqrDistance = sqrDistance;
            best = &candidate;
        }
    }
};

}  // namespace Helpers
