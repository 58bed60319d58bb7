#pragma once

namespace MainProject {

/// Something its holder hands back once it is done with it (an interaction leaving the controller).
class IReleasable {
public:
    virtual ~IReleasable() = default;
    virtual void Release() = 0;
};

}  // namespace MainProject
