#include "levelscript/dialogue/UiChatChoice.h"
#include "levelscript/dialogue/UiChatMessage.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Screen.h"
#include "platform/runner/RunReport.h"
#include "platform/ui/RectTransform.h"

namespace MainProject::ChatPart {
namespace {

// Where a tap lands on the rectangle's centre, as an input file gives it: fractions of the screen
// from its top-left corner.
Engine::Json TapPoint(Engine::RectTransform* rect) {
    if (rect == nullptr || Engine::Screen::Width() <= 0 || Engine::Screen::Height() <= 0) {
        return Engine::Json();
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float x = (corners[0].x + corners[2].x) * 0.5f / static_cast<float>(Engine::Screen::Width());
    const float y =
        1.0f - (corners[0].y + corners[2].y) * 0.5f / static_cast<float>(Engine::Screen::Height());
    return {{"x", x}, {"y", y}};
}

// "chat": the bubbles shown (text, and whether the player sent it), the replies on offer with where to
// tap them, and whether the dialogue has ended; null outside a chat.
Engine::Json ChatSection() {
    const UiChatPanel* panel = Engine::Find::FirstObjectOfType<UiChatPanel>(true);
    if (panel == nullptr) {
        return Engine::Json();
    }
    Engine::Json messages = Engine::Json::array();
    for (const auto& message : panel->ActiveMessages()) {
        if (const UiChatMessage* live = message.Get()) {
            messages.push_back({{"text", live->Text()}, {"player", panel->IsFromPlayer(*live)}});
        }
    }
    Engine::Json choices = Engine::Json::array();
    for (const auto& choice : panel->ActiveChoices()) {
        if (UiChatChoice* live = choice.Get()) {
            Engine::Json entry = {{"text", live->MessageText()}};
            entry["tap"] = TapPoint(live->GetComponent<Engine::RectTransform>());
            choices.push_back(std::move(entry));
        }
    }
    return {{"messages", std::move(messages)}, {"choices", std::move(choices)}, {"ended", panel->Ended()}};
}

void AddChatReport() {
    Engine::RunReport::SetSection("chat", &ChatSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddChatReport);

}  // namespace MainProject::ChatPart
