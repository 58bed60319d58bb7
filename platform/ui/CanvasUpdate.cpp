#include "platform/ui/CanvasUpdate.h"

#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerInput.h"

namespace Engine {

TOWNHOLD_ENGINE_FACILITY(Canvas, &CanvasUpdate::Install, &CanvasUpdate::Reset);

namespace {

bool& Installed() {
    static bool installed = false;
    return installed;
}

const int SUBSCRIBER = 0;  // the address identifies this facility's handlers

}  // namespace

void CanvasUpdate::Install() {
    if (Installed()) {
        return;
    }
    Installed() = true;
    FrameLoop::Phase(FramePhase::PointerEvents).Subscribe(&SUBSCRIBER, [] {
        PlaceCanvases();
        PointerInput::ProcessFrame();
    });
    FrameLoop::Phase(FramePhase::Render).Subscribe(&SUBSCRIBER, [] { PrepareForDrawing(); });
}

void CanvasUpdate::Reset() {
    PointerInput::Reset();
}

void CanvasUpdate::PlaceCanvases() {
    std::vector<Ref<Canvas>> roots;
    for (Canvas* canvas : Canvas::AllEnabled()) {
        if (canvas->IsRootCanvas()) {
            roots.emplace_back(canvas);
        }
    }
    for (const Ref<Canvas>& canvas : roots) {
        if (Canvas* live = canvas.Get()) {
            live->UpdateLayout();
        }
    }
}

void CanvasUpdate::PrepareForDrawing() {
    LayoutRebuilder::RebuildAll();
    PlaceCanvases();
}

}  // namespace Engine
