#pragma once

#include <cstdint>

namespace Engine {

/// A count that moves whenever a component that shapes the interface (a rectangle, a canvas, a size
/// fitter or anything with a say in layout sizes) is made or destroyed, or a canvas is switched on or
/// off. Cached look-ups between them (a rectangle's parent rectangle, its canvas, the layout components
/// on it) stay valid while it holds still; the hierarchy itself is checked where it is cached.
class UiStructure {
public:
    static uint64_t Version() { return version; }
    static void Changed() { ++version; }

private:
    static inline uint64_t version = 1;
};

}  // namespace Engine
