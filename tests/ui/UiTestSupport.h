/*
 * Gives the UI tests a canvas on a screen of known size, a short way to add rectangles to it, and
 * a comparison of points that prints both values on failure. The canvas is created after the
 * screen is resized, and the size found before is put back on tear-down.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace Testing {

// The tolerance is inclusive and applies to x and y separately. A NaN coordinate fails, since
// comparing it gives false.
inline ::testing::AssertionResult NearXY(Engine::Vector2 actual, Engine::Vector2 expected,
                                         float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ")";
}

// Drops z, so depth is not checked when a world position is compared with a screen point.
inline ::testing::AssertionResult NearXY(Engine::Vector3 actual, Engine::Vector2 expected,
                                         float tolerance = 1e-3f) {
    return NearXY(Engine::Vector2(actual.x, actual.y), expected, tolerance);
}

/// A fresh world with one overlay canvas over a 1280x720 screen at scale 1; the screen is put back after.
class UiWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Must be read before the resize below, or tear-down would restore the test size.
        previousWidth = Engine::Screen::Width();
        previousHeight = Engine::Screen::Height();
        Engine::Screen::SetSize(1280, 720);
        canvas = &Make("Canvas").AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        Engine::Screen::SetSize(previousWidth, previousHeight);
        TestWorld::TearDown();
    }

    /// A rectangle under `parent` (the canvas when null) with centred anchors and pivot.
    Engine::RectTransform& MakeRect(const std::string& name, Engine::Vector2 anchored, Engine::Vector2 size,
                                    Engine::SceneObject* parent = nullptr) {
        // The canvas is dereferenced when no parent is given, so SetUp has to have run.
        Engine::SceneObject& object = Make(name, parent != nullptr ? parent : &canvas->GetObject());
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchoredPosition(anchored);
        rect.SetSizeDelta(size);
        return rect;
    }

    Engine::Canvas* canvas = nullptr;
    int previousWidth = 0;
    int previousHeight = 0;
};

}  // namespace Testing
