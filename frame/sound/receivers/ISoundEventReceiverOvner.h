#pragma once

namespace SoundPart {

class SoundEventReceiver;

/// A component that owns a sound receiver and lends it to others (a unit's sounds).
class ISoundEventReceiverOvner {
public:
    virtual ~ISoundEventReceiverOvner() = default;
    /// The owned receiver; null when it has none.
    virtual SoundPart::SoundEventReceiver* SoundEventReceiver() const = 0;
};

}  // namespace SoundPart
