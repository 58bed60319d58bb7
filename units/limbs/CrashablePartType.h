#pragma once

namespace MainProject::UnitPart {

/// The limbs a body can lose; the numbers are the authored values.
enum class CrashablePartType : int {
    Head = 0,
    LeftShoulder = 1,
    LeftHand = 2,
    LeftArm = 3,
    RightShoulder = 4,
    RightHand = 5,
    RightArm = 6,
};

}  // namespace MainProject::UnitPart
