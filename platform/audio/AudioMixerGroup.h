#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace Engine {

class ReadContext;

/// One bus of a mixer. Sources routed to it are scaled by its volume and every ancestor's.
class AudioMixerGroup {
public:
    static constexpr float SILENCE_DECIBELS = -80.0f;  ///< this volume and below is silence
    static constexpr float MAX_DECIBELS = 20.0f;       ///< louder settings are held at this

    const std::string& Name() const { return name; }
    /// The group it feeds into; null for a top group.
    const AudioMixerGroup* Parent() const { return parent; }
    /// The group's own volume now, decibels.
    float VolumeDecibels() const;
    /// The linear factor of this group and its ancestors together, 0 for silence.
    float Gain() const;

    /// Decibels to a linear factor: -80 and below is 0, 0 is 1.
    static float DecibelsToGain(float decibels);

private:
    friend class AudioMixer;
    friend struct AudioMixerGroupList;

    std::string name;
    float authoredDecibels = 0;
    const AudioMixerGroup* parent = nullptr;
    // Set through exposed parameters at run time; only counts while `setInEpoch` is current, so a
    // reset of the audio facility returns every mixer to its authored volumes.
    mutable float setDecibels = 0;
    mutable uint64_t setInEpoch = 0;
};

/// The authored list of a mixer's groups: `[{"Name": "Master"}, {"Name": "Sfx", "Parent": "Master",
/// "Volume": -3}]`, volumes in decibels (0 when absent); a parent is listed before its children.
struct AudioMixerGroupList {
    std::vector<std::unique_ptr<AudioMixerGroup>> Groups;  ///< in authored order

    static bool ReadFrom(const Json& json, AudioMixerGroupList& out, ReadContext& context);
};

/// A mixer group as a field: authored as "mixerPath:groupName" ("audio/MainMixer:Sfx"), empty for none.
struct AudioMixerGroupRef {
    const AudioMixerGroup* Group = nullptr;  ///< the group, or null for the plain output

    AudioMixerGroupRef() = default;
    AudioMixerGroupRef(const AudioMixerGroup* group)
        : Group(group) {}  // converts, so a group handle assigns directly

    const AudioMixerGroup* Get() const { return Group; }
    explicit operator bool() const { return Group != nullptr; }
    bool operator==(const AudioMixerGroupRef&) const = default;
    /// 1 for the plain output.
    float Gain() const { return Group != nullptr ? Group->Gain() : 1.0f; }

    static bool ReadFrom(const Json& json, AudioMixerGroupRef& out, ReadContext& context);
};

}  // namespace Engine
