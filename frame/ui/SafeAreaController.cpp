/*
 * Turns the screen's safe area into anchors, as fractions of the screen, and sets them on the
 * listed rectangles. The wake records the area, the start lays out on every platform, and later
 * frames lay out again on phones when the area differs from the recorded one.
 */
#include "frame/ui/SafeAreaController.h"

#include "frame/ui/SameRect.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Shared {

TOWNHOLD_COMPONENT(SafeAreaController);

void SafeAreaController::Awake() {
    lastSafeArea = Engine::Screen::SafeArea();
}

void SafeAreaController::Start() {
    ApplySafeArea();
}

void SafeAreaController::Update() {
    if (Engine::Screen::IsMobilePlatform() && !Helpers::SameRect(Engine::Screen::SafeArea(), lastSafeArea)) {
        ApplySafeArea();
    }
}

void SafeAreaController::ApplySafeArea() {
    lastSafeArea = Engine::Screen::SafeArea();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    // On a 1000 x 2000 screen, a safe area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05)
    // and (1, 0.95).
    const Engine::Vector2 anchorMin(lastSafeArea.x / screenWidth, lastSafeArea.y / screenHeight);
    const Engine::Vector2 anchorMax((lastSafeArea.x + lastSafeArea.width) / screenWidth,
                                    (lastSafeArea.y + lastSafeArea.height) / screenHeight);
    for (const Engine::Ref<Engine::RectTransform>& area : safeAreas) {
        if (Engine::RectTransform* rect = area.Get()) {
            rect->SetAnchorMin(anchorMin);
            rect->SetAnchorMax(anchorMax);
        }
    }
}

}  // namespace Shared
