#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace Helpers {

/// Random picks from the game's one random stream.
struct RandomHelper {
    /// A uniformly drawn element (index from [0, count)); null for an empty list.
    template <class T>
    static const T* GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            return nullptr;
        }
        return &list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T* GetRandom(std::vector<T>& list) {
        return const_cast<T*>(GetRandom(static_cast<const std::vector<T>&>(list)));
    }

    /// A draw from [min, max) is below `chance`.
    static bool RandomBool(int min, int max, int chance) { return Engine::Random::Range(min, max) < chance; }
    /// A draw from [min, max] is below `chance`.
    static bool RandomBool(float min, float max, float chance) {
        return Engine::Random::Range(min, max) < chance;
    }

    /// A copy of the list that keeps about `chance` percent of it: floor(count × (100 - chance) / 100)
    /// random elements are dropped; when none would be left, one random element is kept.
    template <class T>
    static std::vector<T> GetRandomChance(const std::vector<T>& list, float chance) {
        std::vector<T> result = list;
        const float toRemove = std::floor(static_cast<float>(list.size()) * (100.0f - chance) / 100.0f);
        for (int i = 0; i < static_cast<int>(toRemove) && !result.empty(); ++i) {
            const int index = Engine::Random::Range(0, static_cast<int>(result.size()));
            result.erase(result.begin() + index);
        }
        if (result.empty() && !list.empty()) {
            result.push_back(*GetRandom(list));
        }
        return result;
    }
};

}  // namespace Helpers
