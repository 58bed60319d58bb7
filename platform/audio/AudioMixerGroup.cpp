/*
 * Computes a group's loudness from its own and its ancestors' decibels, and reads group lists and
 * group references from JSON. The list reader links each group to a parent already read, and Gain
 * later follows those links upwards. A reference is resolved by loading the mixer asset and asking
 * it for the group by name.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/FieldReader.h"

namespace Engine {
namespace {

// Far deeper than any authored tree; stops the walk should a broken one ever loop.
constexpr int MAX_GROUP_DEPTH = 64;

}  // namespace

float AudioMixerGroup::VolumeDecibels() const {
    // A group never set at run time has stamp 0 while the epoch starts at 1, so it answers its
    // authored value.
    return setInEpoch == AudioMixer::Epoch() ? setDecibels : authoredDecibels;
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    int depth = 0;
    for (const AudioMixerGroup* group = this; group != nullptr && depth < MAX_GROUP_DEPTH;
         group = group->parent, ++depth) {
        // Factors multiply, so decibels add along the chain: -20 under a parent at -20 gives 0.1 *
        // 0.1 = 0.01. One silent ancestor silences everything below it.
        gain *= DecibelsToGain(group->VolumeDecibels());
    }
    return gain;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // Written as a negation so that NaN also ends up as silence. Above the limit, -20 gives 0.1, 0
    // gives 1, and 20 or more gives 10.
    if (!(decibels > SILENCE_DECIBELS)) {
        return 0.0f;
    }
    return std::pow(10.0f, Mathf::Min(decibels, MAX_DECIBELS) / 20.0f);
}

bool AudioMixerGroupList::ReadFrom(const Json& json, AudioMixerGroupList& out, ReadContext& context) {
    if (!json.is_array()) {
        context.Error("expected an array of groups, found " + DataDetail::TypeNameOf(json));
        return false;
    }
    // Filled apart from `out`, which is replaced only at the end. Parent links stay valid while
    // the vector grows because the groups live on the heap and only their owning pointers move.
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    auto find = [&groups](const std::string& name) -> const AudioMixerGroup* {
        for (const auto& group : groups) {
            if (group->name == name) {
                return group.get();
            }
        }
        return nullptr;
    };
    for (size_t i = 0; i < json.size(); ++i) {
        context.PushField("[" + std::to_string(i) + "]");
        const Json& entry = json[i];
        std::string name;
        std::string parent;
        float volume = 0;
        // The name is read before the other fields because later messages use it. A group without
        // one is skipped with an error, but the rest of the list still loads; the pop before
        // `continue` keeps the context's field path balanced.
        if (!entry.is_object() || !entry.contains("Name") || !ReadValue(entry["Name"], name, context) ||
            name.empty()) {
            context.Error("a group needs a \"Name\"");
            context.PopField();
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            context.PushField(it.key());
            if (it.key() == "Parent") {
                ReadValue(*it, parent, context);
            } else if (it.key() == "Volume") {
                ReadValue(*it, volume, context);
            } else if (it.key() != "Name") {
                context.Error("unknown field '" + it.key() + "'");
            }
            context.PopField();
        }
        auto group = std::make_unique<AudioMixerGroup>();
        group->name = name;
        group->authoredDecibels = volume;
        // Checked before the group is appended, since it would otherwise find itself. The
        // duplicate is still kept in the list.
        if (find(name) != nullptr) {
            context.Error("a second group named '" + name + "'; look-ups find the first");
        }
        if (!parent.empty()) {
            // Only groups read earlier can match, so links always point backwards and cannot form
            // a loop. With "Sfx" listed before its parent "Master", the look-up fails and "Sfx"
            // becomes a top group.
            group->parent = find(parent);
            if (group->parent == nullptr) {
                context.Error("parent group '" + parent + "' is not listed before '" + name +
                              "'; it feeds the output directly");
            }
        }
        groups.push_back(std::move(group));
        context.PopField();
    }
    out.Groups = std::move(groups);
    return true;
}

bool AudioMixerGroupRef::ReadFrom(const Json& json, AudioMixerGroupRef& out, ReadContext& context) {
    if (json.is_null()) {
        out = {};
        return true;
    }
    // Splitting at the last colon lets the path contain colons: "a:b:Sfx" is path "a:b" and group
    // "Sfx". A value that is not a string shares the error for a missing colon.
    const size_t colon = json.is_string() ? json.get<std::string>().rfind(':') : std::string::npos;
    if (colon == std::string::npos) {
        context.Error("expected a mixer group as \"mixerPath:groupName\", found " + json.dump());
        return false;
    }
    const std::string text = json.get<std::string>();
    const std::string groupName = text.substr(colon + 1);
    const AudioMixer* mixer = nullptr;
    // The path goes through the ordinary asset field reader. When it fails, `out` keeps its former
    // group.
    if (!ReadValue(Json(text.substr(0, colon)), mixer, context) || mixer == nullptr) {
        return false;
    }
    const AudioMixerGroup* group = mixer->FindGroup(groupName);
    if (group == nullptr) {
        context.Error("mixer '" + mixer->Path() + "' has no group '" + groupName + "'");
        return false;
    }
    // The mixer owns the group, so this pointer is good only as long as the mixer lives.
    out.Group = group;
    return true;
}

}  // namespace Engine
