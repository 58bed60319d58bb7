/*
 * Gives a rectangle the opposite offsets of those the controller sets on its areas. The start
 * looks up both and subscribes, and each layout the controller announces runs the refresh again.
 * Without a controller the rectangle stays as authored.
 */
#include "frame/ui/CanvasSafeAreaReverter.h"

#include "frame/ui/CanvasSafeAreaController.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Shared::Helpers {

TOWNHOLD_COMPONENT(CanvasSafeAreaReverter);

void CanvasSafeAreaReverter::Start() {
    rectTransform = GetComponent<Engine::RectTransform>();
    scaler = GetComponentInParent<CanvasSafeAreaController>();
    if (CanvasSafeAreaController* controller = scaler.Get()) {
        controller->OnChange.Subscribe(this, &CanvasSafeAreaReverter::Refresh);
        // The controller raises its event on phones alone, so on a desktop this is the one refresh
        // that happens.
        Refresh();
    }
}

void CanvasSafeAreaReverter::OnDestroy() {
    if (CanvasSafeAreaController* controller = scaler.Get()) {
        controller->OnChange.Unsubscribe(this, &CanvasSafeAreaReverter::Refresh);
    }
}

void CanvasSafeAreaReverter::Refresh() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const Engine::Rect safeArea = Engine::Screen::SafeArea();
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 safeMin = safeArea.Min();
    const Engine::Vector2 safeMax = safeArea.Max();
    const float k = rect->Rect().width / screenWidth;
    // The signs push the edges outwards: at k = 0.5, an unsafe strip of 50 pixels on the left
    // gives -25 here.
    rect->SetOffsetMin(Engine::Vector2(-safeMin.x * k, -safeMin.y * k));
    rect->SetOffsetMax(Engine::Vector2((screenWidth - safeMax.x) * k, (screenHeight - safeMax.y) * k));
}

}  // namespace Shared::Helpers
