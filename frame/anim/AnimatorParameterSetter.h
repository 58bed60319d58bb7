#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Helpers {

/// Gives the state machine on its object fixed float parameters every time the object comes on (a prop's
/// idle variant, a sway strength), since switching an object on puts its parameters back to defaults.
class AnimatorParameterSetter : public Engine::Component {
public:
    struct FloatParam {
        std::string ParamName;  ///< a float parameter of the object's state machine
        float Value = 0.0f;     ///< the value it gets, any float

        template <class V>
        void VisitFields(V& visit) {
            visit("ParamName", ParamName);
            visit("Value", Value);
        }
    };

    void OnEnable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("floatParams", floatParams);
    }

private:
    std::vector<FloatParam> floatParams;  ///< set in this order
};

}  // namespace Helpers
