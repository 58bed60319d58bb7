#pragma once

namespace MainProject {

/// Which axes of the on-screen stick take input.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace MainProject
