// The debug console's car option: the stick's reverse mode of the level's input controller.
#include <optional>
#include <utility>

#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/input/DebugOptions.h"
#include "units/control/ReverseCarInputMode.h"
#include "units/control/UserInputController.h"

namespace MainProject {
namespace {

// Both callbacks search for the controller on each call instead of capturing one, so the option
// can be bound at launch, before a level has a controller.
void BindReverseCarInputMode() {
    Engine::DebugOptionBinding binding;
    // The chosen number is cast straight to the enum, so the order of these names has to agree
    // with the enum's values.
    binding.ValueNames = {"Always", "OnStartMove"};
    binding.Get = []() -> std::optional<int> {
        const auto* input = Engine::Find::FirstObjectOfType<UserInputController>(true);
        // Without a controller there is no value to report, and Set leaves everything as it is.
        return input != nullptr ? std::optional<int>(static_cast<int>(input->ReverseCarInputMode))
                                : std::nullopt;
    };
    binding.Set = [](int value) {
        if (auto* input = Engine::Find::FirstObjectOfType<UserInputController>(true)) {
            input->ReverseCarInputMode = static_cast<ReverseCarInputMode>(value);
        }
    };
    Engine::DebugOptions::Bind("ReverseCarInputMode", std::move(binding));
}

}  // namespace
}  // namespace MainProject

TOWNHOLD_LAUNCH_HOOK(MainProject::BindReverseCarInputMode);
