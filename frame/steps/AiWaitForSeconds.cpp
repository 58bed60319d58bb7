/*
 * Fixes the end time at construction, so the wait counts from there and not from its first step.
 */
#include "frame/steps/AiWaitForSeconds.h"

#include "platform/core/Time.h"

namespace MainProject {

AiWaitForSeconds::AiWaitForSeconds(float seconds) : endTime(Engine::Time::GameTime() + seconds) {}

bool AiWaitForSeconds::KeepWaiting() const {
    return Engine::Time::GameTime() < endTime;
}

AiWaitForSeconds::operator StepSequence() const {
    return WaitUntil(endTime);
}

// The end time is taken by value, so the coroutine frame does not depend on the temporary wait
// object.
StepSequence AiWaitForSeconds::WaitUntil(float endTime) {
    while (Engine::Time::GameTime() < endTime) {
        co_yield nullptr;
    }
}

}  // namespace MainProject
