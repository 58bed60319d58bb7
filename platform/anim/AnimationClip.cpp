/*
 * Turns a clip's data as authored into a checked form and samples curves of that form at a given
 * time. Playable builds the form on its first call and keeps it: events and keys are put in time
 * order, and what cannot be used is left out with an error line. The sampling methods do no checks
 * of their own. They rely on a curve having at least one key, ascending times and one value per
 * time, which is what Playable lets through.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(AnimationClip);

namespace {

bool PropertyByName(const std::string& name, ClipProperty& out) {
    static const std::pair<const char*, ClipProperty> NAMES[] = {
        {"localPosition", ClipProperty::LocalPosition},
        {"localRotation", ClipProperty::LocalRotation},
        {"localScale", ClipProperty::LocalScale},
        {"active", ClipProperty::Active},
    };
    for (const auto& [text, property] : NAMES) {
        if (name == text) {
            out = property;
            return true;
        }
    }
    return false;
}

// The last key at or before `time` (0 before the first).
size_t KeyAtOrBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than `time`, so the last of several keys at one time
    // wins: times 0, 1, 1, 2 and time 1 give index 2.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return after == times.begin() ? 0 : static_cast<size_t>(after - times.begin()) - 1;
}

// Where `time` falls between the key at `index` and the next one, 0..1.
float Fraction(const std::vector<float>& times, size_t index, float time) {
    // 0 after the last key or up to the first holds the edge value, and tells the samplers not to
    // read Values[at + 1].
    if (index + 1 >= times.size() || time <= times[index]) {
        return 0;
    }
    const float span = times[index + 1] - times[index];
    // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25.
    return span > 0 ? std::min(1.0f, (time - times[index]) / span) : 1.0f;
}

}  // namespace

Vector3 SampledCurve::Vector(float time) const {
    const size_t at = KeyAtOrBefore(Times, time);
    const float t = Fraction(Times, at, time);
    return t > 0 ? Vector3::LerpUnclamped(Values[at], Values[at + 1], t) : Values[at];
}

Quaternion SampledCurve::Rotation(float time) const {
    const size_t at = KeyAtOrBefore(Times, time);
    const float t = Fraction(Times, at, time);
    // The keys become quaternions before blending, so the turn is interpolated and not the three
    // angles.
    const Quaternion from = Quaternion::Euler(Values[at]);
    return t > 0 ? Quaternion::Slerp(from, Quaternion::Euler(Values[at + 1]), t) : from;
}

bool SampledCurve::Active(float time) const {
    // A switch has no in-between: with 0 at second 0 and 1 at second 2 it stays off until second
    // 2.
    return Values[KeyAtOrBefore(Times, time)].x > 0.5f;
}

// Edits to Events or Curves after the first call have no effect here, since the cache is not
// rebuilt.
const AnimationClip::Checked& AnimationClip::Playable() const {
    if (checked) {
        return *checked;
    }
    checked = std::make_unique<Checked>();
    const std::string where = "[Animator] " + Path() + ": ";
    const float length = std::max(0.0f, Length);
    if (Length < 0) {
        Log::Error(where + "negative length, read as 0");
    }

    for (const AnimationEvent& event : Events) {
        if (event.Function.empty()) {
            Log::Error(where + "an event without a function is left out");
            continue;
        }
        AnimationEvent kept = event;
        if (event.Time < 0 || event.Time > length) {
            Log::Error(where + "the event '" + event.Function +
                       "' lies outside the clip and is moved to its edge");
            // In a clip of 2 seconds an event at 2.5 moves to 2, one at -1 to 0.
            kept.Time = std::clamp(event.Time, 0.0f, length);
        }
        checked->Events.push_back(kept);
    }
    std::stable_sort(checked->Events.begin(), checked->Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });

    for (const ClipCurve& curve : Curves) {
        SampledCurve sampled;
        sampled.Path = curve.Path;
        if (!PropertyByName(curve.Property, sampled.Property)) {
            Log::Error(where + "the curve of '" + curve.Path + "' animates the unknown property '" +
                       curve.Property +
                       "' (localPosition, localRotation, localScale or active) and is left out");
            continue;
        }
        const size_t width = sampled.Property == ClipProperty::Active ? 1 : 3;
        // Sorts indices rather than keys, which leaves the asset's own list in its authored order.
        std::vector<size_t> order(curve.Keys.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return curve.Keys[a].Time < curve.Keys[b].Time; });
        // One bad key, or no key at all, rejects the whole curve; `good` does not recover once
        // false.
        bool good = !curve.Keys.empty();
        for (const size_t index : order) {
            const std::vector<float>& value = curve.Keys[index].Value;
            good = good && value.size() == width;
            if (good) {
                sampled.Times.push_back(curve.Keys[index].Time);
                sampled.Values.push_back(width == 1 ? Vector3(value[0], 0, 0)
                                                    : Vector3(value[0], value[1], value[2]));
            }
        }
        if (!good) {
            Log::Error(where + "the " + curve.Property + " curve of '" + curve.Path + "' needs keys of " +
                       std::to_string(width) + (width == 1 ? " number" : " numbers") + " and is left out");
            continue;
        }
        checked->Curves.push_back(std::move(sampled));
    }
    return *checked;
}

}  // namespace Engine
