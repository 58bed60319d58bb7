#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/steps/StepSequence.h"

namespace MainProject {

/// The stack of step sequences that an AI action or a step-sequence interaction runs by hand, one
/// step of the top sequence per `Update`:
///   - a step that yields nothing ends the update; the same sequence goes on next time;
///   - a nested sequence handed over is pushed and takes its first step in the next update;
///   - an unknown yielded object is logged with the owner's text and the sequence goes on next time;
///   - an ended sequence is popped and the one below resumes in the next update.
/// So every hand-over costs a frame. The owner reads `IsEmpty` afterwards to know its run is over.
/// While a sequence takes its step it is off the stack (`Count` is one less).
class StepSequenceStack {
public:
    /// Only the initial reservation: sequences may nest deeper.
    static constexpr size_t INITIAL_CAPACITY = 4;

    /// `unknownYieldError` is the error for a step that yields something unknown; "{0}" in it stands
    /// for the name of that thing.
    explicit StepSequenceStack(std::string unknownYieldError);

    void Push(StepSequence sequence);
    /// Drops every sequence where it stands. Also allowed from inside a step: the running sequence is
    /// then destroyed once its step is over and what it yielded is ignored.
    void Clear();
    bool IsEmpty() const { return sequences.empty(); }
    size_t Count() const { return sequences.size(); }

    /// Advances the top sequence by one step; nothing on an empty stack or from inside a step.
    void Update();

private:
    std::string unknownYieldError;
    std::vector<StepSequence> sequences;  // the top is the back
    bool stepping = false;
    unsigned clears = 0;  // how many times `Clear` ran, to notice a clear made by the running step
};

}  // namespace MainProject
