#pragma once

#include <string>

#include "platform/sdk/TavrelKit.h"

namespace MainProject::ChatPart {

/// A line of dialogue content kept as a text key.
struct ChatMessage {
    std::string TextKey;

    /// The publisher's localized text for the key.
    std::string GetText() const { return Engine::TavrelKit::getLocalizedString(TextKey); }

    template <class V>
    void VisitFields(V& visit) {
        visit("TextKey", TextKey);
    }
};

}  // namespace MainProject::ChatPart
