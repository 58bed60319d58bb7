#pragma once

#include "frame/values/StoredBoolValue.h"

namespace SoundPart {

/// A sound switch of the settings store: the shared stored switch under the sound code's own name.
class StoredBoolValue : public Shared::StoredBoolValue {
public:
    using Shared::StoredBoolValue::StoredBoolValue;
};

}  // namespace SoundPart
