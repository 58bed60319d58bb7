#include "frame/ui/CanvasSafeAreaController.h"

#include "frame/ui/SameRect.h"
#include "frame/values/ActionExtensions.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Shared::Helpers {

TOWNHOLD_COMPONENT(CanvasSafeAreaController);

void CanvasSafeAreaController::Update() {
    // The zero it starts with differs from any real safe area, so a phone lays out in the first frame.
    if (Engine::Screen::IsMobilePlatform() && !SameRect(Engine::Screen::SafeArea(), lastSafeArea)) {
        ApplySafeArea();
    }
}

void CanvasSafeAreaController::ApplySafeArea() {
    lastSafeArea = Engine::Screen::SafeArea();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 safeMin = lastSafeArea.Min();
    const Engine::Vector2 safeMax = lastSafeArea.Max();
    for (const Engine::Ref<Engine::RectTransform>& area : safeAreas) {
        Engine::RectTransform* rect = area.Get();
        if (rect == nullptr) {
            continue;
        }
        // Canvas units per pixel, read off the rectangle itself rather than the canvas's scale.
        const float k = rect->Rect().width / screenWidth;
        rect->SetOffsetMin(Engine::Vector2(safeMin.x * k, safeMin.y * k));
        rect->SetOffsetMax(Engine::Vector2(-(screenWidth - safeMax.x) * k, -(screenHeight - safeMax.y) * k));
    }
    ActionExtensions::SafeInvoke(OnChange);
}

}  // namespace Shared::Helpers
