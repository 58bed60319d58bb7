#include "frame/steps/StepSequence.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace MainProject {

StepSequence& StepSequence::operator=(StepSequence&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

StepSequence::~StepSequence() {
    if (handle) {
        handle.destroy();
    }
}

bool StepSequence::MoveNext() {
    if (!handle || handle.done()) {
        return false;
    }
    // A step may move this object (its owner's stack can grow); the frame itself stays put.
    const Handle running = handle;
    running.resume();
    return !running.done();
}

StepSequence::StepKind StepSequence::Kind() const {
    return handle ? handle.promise().kind : StepKind::NextFrame;
}

StepSequence StepSequence::TakeNested() {
    return handle ? std::move(handle.promise().nested) : StepSequence();
}

const std::string& StepSequence::UnknownObject() const {
    static const std::string none;
    return handle ? handle.promise().unknownObject : none;
}

namespace StepSequenceNames {

std::string Demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangledName);
}

}  // namespace StepSequenceNames

}  // namespace MainProject
