#pragma once

#include "platform/data/Reflected.h"

namespace SoundPart {

/// A channel of a sound receiver. It carries no data: events that name the same channel asset cut
/// each other off, events on different channels sound together.
class SoundChannelConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace SoundPart
