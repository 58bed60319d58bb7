#pragma once

namespace MainProject {

/// Something that can be put back to its starting state (input providers, camera modules).
class IResettable {
public:
    virtual ~IResettable() = default;
    virtual void Reset() = 0;
};

}  // namespace MainProject
