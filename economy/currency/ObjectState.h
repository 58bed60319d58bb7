#pragma once

namespace MainProject {

/// What a carrier is doing; the numbers are kept in data.
enum class ObjectState {
    None = 0,
    Move = 10,
    Fixed = 20,
};

}  // namespace MainProject
