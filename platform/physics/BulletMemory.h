#pragma once

#include <cstddef>

namespace Engine {

/// Where the physics library keeps its own data (bodies, shapes, contact points, broadphase nodes):
/// blocks carved from large chunks of their own, a freed block going back on a list by size. The game
/// builds its bodies one unit at a time among the unit's other parts; from the general heap they would
/// lie scattered among those parts, while the library walks every body each step. Here they sit
/// together, as they would in a program doing nothing else. Set up before the first library allocation
/// and kept for the whole process; a sanitizer build keeps the library on the plain heap so that its
/// checks still see every block.
class BulletMemory {
public:
    /// Whether the library's allocations come from here in this build.
    static bool Active();
    /// Bytes the library holds from here now (0 when not active).
    static std::size_t BytesInUse();
};

}  // namespace Engine
