#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Shared {

/// Fills the text on its object with the publisher's localized string for a key, as soon as the SDK
/// has started; until then the authored text stays.
class LocalizeText : public Engine::Component {
public:
    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("key", key);
    }

private:
    void Apply();
    Engine::Routine WaitTavrelKit();

    std::string key;  // the string's key; empty: the text is left alone
};

}  // namespace Shared
