/*
 * Poses an object and its children at a moment of a clip and lists the clip events that a stretch
 * of time passed. Posing first folds the elapsed seconds into the clip with `ClipTime`, whereas
 * `EventsBetween` works on the unfolded seconds, so that a stretch across a loop's end stays one
 * plain interval. Callers keep the last sampled time themselves; what is remembered here is which
 * missing children were already reported.
 */
#include "platform/cutscene/AnimationClipSampler.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Transform.h"

namespace Engine::AnimationClipSampler {
namespace {

// A clip may run a whole cutscene: a long frame never passes more loops of it than this.
constexpr int MAX_LOOPS_PER_STRETCH = 64;

void ReportMissingChild(const AnimationClip& clip, const std::string& path) {
    // `emplace` succeeds just the first time for a clip and path, so posing each frame does not
    // flood the log.
    static std::set<std::pair<const AnimationClip*, std::string>> reported;
    if (reported.emplace(&clip, path).second) {
        Log::Error("[Cutscene] " + clip.Path() + ": the clip animates a child '" + path +
                   "' that the bound object does not have");
    }
}

}  // namespace

float ClipTime(const AnimationClip& clip, float elapsed) {
    const float length = std::max(0.0f, clip.Length);
    const float at = std::max(0.0f, elapsed);
    if (length <= 0) {
        return 0;
    }
    // With a length of 2, an elapsed 5 gives 1 when looping and 2 when not; exactly 2 wraps to 0,
    // the first frame.
    return clip.Loop ? std::fmod(at, length) : std::min(at, length);
}

void Pose(SceneObject& root, const AnimationClip& clip, float elapsed) {
    const float time = ClipTime(clip, elapsed);
    // Switches go last: switching an object runs its hooks, which may move what is posed here.
    ScratchList<std::pair<Ref<SceneObject>, bool>> borrowed;
    std::vector<std::pair<Ref<SceneObject>, bool>>& switches = *borrowed;
    for (const SampledCurve& curve : clip.Playable().Curves) {
        SceneObject* target = &root;
        if (!curve.Path.empty()) {
            Transform* child = root.GetTransform().Find(curve.Path);
            if (child == nullptr) {
                ReportMissingChild(clip, curve.Path);
                continue;
            }
            target = &child->GetObject();
        }
        Transform& transform = target->GetTransform();
        switch (curve.Property) {
            case ClipProperty::LocalPosition:
                transform.SetLocalPosition(curve.Vector(time));
                break;
            case ClipProperty::LocalScale:
                transform.SetLocalScale(curve.Vector(time));
                break;
            case ClipProperty::LocalRotation:
                transform.SetLocalRotation(curve.Rotation(time));
                break;
            case ClipProperty::Active:
                // Held as a `Ref`, because the hooks of an earlier switch may destroy an object
                // that is still waiting here.
                switches.emplace_back(target, curve.Active(time));
                break;
        }
    }
    for (const auto& [ref, active] : switches) {
        SceneObject* object = ref.Get();
        if (object != nullptr && object->IsActiveSelf() != active) {
            object->SetActive(active);
        }
    }
}

void EventsBetween(const AnimationClip& clip, float from, float to, bool includeFrom,
                   std::vector<const AnimationEvent*>& out) {
    const std::vector<AnimationEvent>& events = clip.Playable().Events;
    if (events.empty() || to < from) {
        return;
    }
    const float length = std::max(0.0f, clip.Length);
    // The open start lets stretches join up: (0, 0.5] and then (0.5, 1] pass an event at 0.5 once.
    const auto passed = [&](float at) { return (includeFrom ? at >= from : at > from) && at <= to; };
    // A length of zero must leave here too, as the loop numbers below divide by it.
    if (!clip.Loop || length <= 0) {
        for (const AnimationEvent& event : events) {
            if (passed(event.Time)) {
                out.push_back(&event);
            }
        }
        return;
    }
    // With length 2, from 3.5 to 6.5 covers loops 1 to 3; an event at 1 falls at 3, 5 and 7, and 5
    // alone is passed.
    const int firstLoop = static_cast<int>(std::floor(std::max(0.0f, from) / length));
    const int lastLoop =
        std::min(static_cast<int>(std::floor(to / length)), firstLoop + MAX_LOOPS_PER_STRETCH);
    for (int loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : events) {
            if (passed(static_cast<float>(loop) * length + event.Time)) {
                out.push_back(&event);
            }
        }
    }
}

}  // namespace Engine::AnimationClipSampler
