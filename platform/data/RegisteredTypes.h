#pragma once

#include <vector>

#include "platform/data/TypeRegistry.h"

namespace Engine {

/// Every type data can name, by name: a read-only view of the registry for content checks and tools.
std::vector<const TypeInfo*> RegisteredTypes();

}  // namespace Engine
