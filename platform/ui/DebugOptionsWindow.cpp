/*
 * Draws an ImGui window with one drop-down per bound debug option and writes a picked entry back
 * through `DebugOptions`. The current values are read through the bindings at each draw, so the
 * open flag is the only state kept here. F2, the window's close button and `SetOpen` all change
 * that flag.
 */
#include "platform/ui/DebugOptionsWindow.h"

#include <imgui.h>

#include <string>

#include "platform/input/DebugOptions.h"
#include "platform/input/Input.h"

namespace Engine {
namespace {

bool open = false;

void DrawOption(const std::string& name, const DebugOptionBinding& binding) {
    // An option without a getter and one whose getter has no value at present both end up as "no
    // level".
    const std::optional<int> value = binding.Get ? binding.Get() : std::nullopt;
    if (!value) {
        ImGui::TextDisabled("%s: no level", name.c_str());
        return;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index. With three names,
    // -1 and 3 both show "?" and no entry is marked.
    const bool known = *value >= 0 && static_cast<size_t>(*value) < binding.ValueNames.size();
    const char* shown = known ? binding.ValueNames[static_cast<size_t>(*value)].c_str() : "?";
    if (ImGui::BeginCombo(name.c_str(), shown)) {
        for (size_t index = 0; index < binding.ValueNames.size(); ++index) {
            const int choice = static_cast<int>(index);
            if (ImGui::Selectable(binding.ValueNames[index].c_str(), choice == *value)) {
                DebugOptions::SetOption(name, choice);
            }
        }
        ImGui::EndCombo();
    }
}

}  // namespace

void DebugOptionsWindow::Draw() {
    // Read before the early return, or a closed window could not be opened by the key.
    if (Input::GetKeyDown(KeyCode::F2)) {
        open = !open;
    }
    if (!open) {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(8, 160), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(TITLE, &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        const std::vector<std::string> names = DebugOptions::BoundNames();
        if (names.empty()) {
            ImGui::TextDisabled("no options");
        }
        for (const std::string& name : names) {
            if (const DebugOptionBinding* binding = DebugOptions::BindingOf(name)) {
                DrawOption(name, *binding);
            }
        }
    }
    // ImGui wants `End` even when `Begin` returns false, unlike `EndCombo`, which belongs only to
    // a combo that opened.
    ImGui::End();
}

bool DebugOptionsWindow::IsOpen() {
    return open;
}

void DebugOptionsWindow::SetOpen(bool value) {
    open = value;
}

}  // namespace Engine
