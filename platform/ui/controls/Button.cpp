#include "platform/ui/controls/Button.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Button);

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    // Copied: a call may rebind the button (a pooled one is given new calls when it is reused).
    const std::vector<MethodCall> calls = OnClickCalls;
    for (const MethodCall& call : calls) {
        call.Invoke();
    }
    OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Engine
