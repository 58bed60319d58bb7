#pragma once

#include <vector>

#include "platform/anim/AnimationClip.h"

namespace Engine {

class SceneObject;

/// Plays an `AnimationClip` on an object without a controller, as an animation track does for a clip it
/// names: poses the object and its children at a time of the clip and lists the events a stretch passed.
namespace AnimationClipSampler {

/// Seconds into the clip for `elapsed` seconds since it began: wrapped when the clip loops, else held at
/// its end.
float ClipTime(const AnimationClip& clip, float elapsed);

/// Sets every curve's property at `elapsed` seconds since the clip began. The root's local position
/// curve moves the object itself, so the object follows the clip relative to its parent. A curve whose
/// child is missing writes one error line per clip and path and is skipped.
void Pose(SceneObject& root, const AnimationClip& clip, float elapsed);

/// Appends the events passed from `from` to `to` seconds since the clip began, in time order: those in
/// (from, to], or [from, to] with `includeFrom`; a looping clip passes its events once per loop.
void EventsBetween(const AnimationClip& clip, float from, float to, bool includeFrom,
                   std::vector<const AnimationEvent*>& out);

}  // namespace AnimationClipSampler

}  // namespace Engine
