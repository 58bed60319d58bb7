#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The look of a factory at work or idle.
class FactoryVisualBase : public Engine::Component {
public:
    bool IsWorking() const { return isWorking; }
    /// Shows the state when it differs from the shown one.
    void ChangeWorkState(bool state);

protected:
    /// Shows `IsWorking`.
    virtual void WorkImlementation() = 0;

private:
    bool isWorking = false;
};

}  // namespace MainProject
