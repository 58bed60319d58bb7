#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// A volume that a mixer lets code set by name.
struct AudioMixerExposedParameter {
    std::string Name;   ///< what code asks for ("MusicVolume")
    std::string Group;  ///< the name of the group whose volume it sets

    template <class V>
    void VisitFields(V& visit) {
        visit("Name", Name);
        visit("Group", Group);
    }
};

/// A tree of mixer groups with named volume parameters, authored as
///
///     {"type": "AudioMixer",
///      "Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"}, {"Name": "Sfx", "Parent":
///      "Master"}], "ExposedParameters": [{"Name": "MusicVolume", "Group": "Music"}, {"Name": "SfxVolume",
///      "Group": "Sfx"}]}
///
/// The asset itself stays as authored; the volumes set at run time are the audio facility's state.
class AudioMixer : public Asset {
public:
    /// Sets the exposed volume `name` in decibels (-80 and below is silence, held at +20 at most).
    /// False, with an error line, when the mixer exposes no such parameter.
    bool SetFloat(const std::string& name, float decibels) const;
    /// The exposed volume `name` in decibels now; false when there is no such parameter.
    bool GetFloat(const std::string& name, float& decibels) const;

    /// The group of that name, or null.
    const AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups.Groups; }
    const std::vector<AudioMixerExposedParameter>& ExposedParameters() const { return exposedParameters; }

    /// Returns every mixer to its authored volumes (the audio facility's reset).
    static void ForgetRuntimeVolumes();
    /// Increases at each `ForgetRuntimeVolumes`.
    static uint64_t Epoch() { return epoch; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Groups", groups);
        visit("ExposedParameters", exposedParameters);
    }

private:
    const AudioMixerGroup* GroupOfParameter(const std::string& name) const;

    AudioMixerGroupList groups;
    std::vector<AudioMixerExposedParameter> exposedParameters;
    static inline uint64_t epoch = 1;
};

}  // namespace Engine
