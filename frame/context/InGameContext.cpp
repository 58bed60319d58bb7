#include "frame/context/InGameContext.h"

#include "frame/events/WorldEventsController.h"
#include "frame/objects/InGameStateController.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/Facilities.h"

namespace MainProject {
namespace {

void Install() {}

// A test must never see the level of the one before it.
void Reset() {
    InGameContext::Current.reset();
}

}  // namespace

TOWNHOLD_FACILITY(InGameContext, &Install, &Reset);

std::unique_ptr<InGameContext> InGameContext::Current;

InGameContext::InGameContext()
    : StateController(std::make_unique<InGameStateController>()),
      Container(std::make_unique<InGameContainer>()) {}

InGameContext::~InGameContext() = default;

}  // namespace MainProject
