/*
 * Resolves exposed parameter names to groups and keeps volumes set at run time on those groups,
 * beside the authored ones. Each such volume is stamped with an epoch shared by all mixers, so
 * raising the epoch discards them all without visiting any group.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(AudioMixer);

const AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : groups.Groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

// The first parameter with the name decides. One that points at a missing group gives null, just
// as an unknown name does.
const AudioMixerGroup* AudioMixer::GroupOfParameter(const std::string& name) const {
    for (const AudioMixerExposedParameter& parameter : exposedParameters) {
        if (parameter.Name == name) {
            return FindGroup(parameter.Group);
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) const {
    const AudioMixerGroup* group = GroupOfParameter(name);
    if (group == nullptr) {
        Log::Error("[Audio] Mixer '" + Path() + "' exposes no volume parameter '" + name +
                   "' (or its group is missing)");
        return false;
    }
    // The group's run-time fields are mutable, which lets this const method write them. A request
    // for 35 is stored as 20, and one for -100 as -80, which counts as silence.
    group->setDecibels =
        Mathf::Clamp(decibels, AudioMixerGroup::SILENCE_DECIBELS, AudioMixerGroup::MAX_DECIBELS);
    // Without the stamp VolumeDecibels would go on answering the authored volume.
    group->setInEpoch = epoch;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    const AudioMixerGroup* group = GroupOfParameter(name);
    if (group == nullptr) {
        return false;
    }
    decibels = group->VolumeDecibels();
    return true;
}

void AudioMixer::ForgetRuntimeVolumes() {
    ++epoch;
}

}  // namespace Engine
