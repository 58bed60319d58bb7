/*
 * Steps a coroutine by hand and reads what its last step left in the promise. An empty sequence is
 * accepted throughout: it ends at once, hands over nothing and has an empty name.
 */
#include "frame/steps/StepSequence.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace MainProject {

bool StepSequence::MoveNext() {
    const Handle running = coroutine.Get();
    // Resuming a coroutine that has finished is undefined behaviour, so calls after the end stop
    // here.
    if (!running || running.done()) {
        return false;
    }
    // A step may move this object (its owner's stack can grow); the frame itself stays put.
    running.resume();
    return !running.done();
}

StepSequence::StepKind StepSequence::Kind() const {
    return coroutine ? coroutine.Get().promise().kind : StepKind::NextFrame;
}

StepSequence StepSequence::TakeNested() {
    return coroutine ? std::move(coroutine.Get().promise().nested) : StepSequence();
}

const std::string& StepSequence::UnknownObject() const {
    static const std::string none;
    return coroutine ? coroutine.Get().promise().unknownObject : none;
}

namespace StepSequenceNames {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as the deleter. If it fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangledName);
}

}  // namespace StepSequenceNames

}  // namespace MainProject
