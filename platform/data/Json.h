#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::json;

}  // namespace Engine
