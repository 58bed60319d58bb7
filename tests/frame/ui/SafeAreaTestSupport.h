/*
 * Builds the small world that layout tests measure in: a fixed screen, a canvas, and rectangles
 * that fill their parent. A test calls MakeCanvas first, because MakeStretched falls back on the
 * stored canvas when it gets no parent. ScreenRect then turns a laid-out rectangle into pixels,
 * and NearRect compares the result with the expected one.
 */
#pragma once

#include <cmath>
#include <string>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace Testing {

/// A tall phone screen, 1000 x 2000 pixels, under an overlay canvas of `scale` pixels per unit.
class SafeAreaWorld : public TestWorld {
protected:
    static constexpr int SCREEN_WIDTH = 1000;
    static constexpr int SCREEN_HEIGHT = 2000;

    void SetUp() override {
        TestWorld::SetUp();
        Engine::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    }

    Engine::Canvas& MakeCanvas(float scale) {
        canvas = &Make("Canvas").AddComponent<Engine::Canvas>();
        canvas->ConstantScaleFactor = scale;
        return *canvas;
    }

    /// A rectangle stretched over its parent (the canvas when null).
    Engine::RectTransform& MakeStretched(const std::string& name, Engine::SceneObject* parent = nullptr) {
        // With no parent given the canvas pointer is dereferenced, so MakeCanvas must have run by
        // then.
        Engine::SceneObject& object = Make(name, parent != nullptr ? parent : &canvas->GetObject());
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        // With the anchors at opposite corners, a zero size delta makes the rectangle exactly as
        // large as its parent.
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        return rect;
    }

    /// Lower-left and upper-right corners in screen pixels.
    static Engine::Rect ScreenRect(Engine::RectTransform& rect) {
        Engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their difference is the size, provided the
        // rectangle is not rotated: (0, 100) and (1000, 1900) give 1000 x 1800.
        return Engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y};
    }

    static ::testing::AssertionResult NearRect(const Engine::Rect& actual, const Engine::Rect& expected) {
        // A hundredth of a pixel absorbs float rounding in the layout without hiding a real shift.
        const float tolerance = 1e-2f;
        if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
            std::fabs(actual.width - expected.width) <= tolerance &&
            std::fabs(actual.height - expected.height) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
               << ") is not (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
               << expected.height << ")";
    }

    Engine::Canvas* canvas = nullptr;
};

}  // namespace Testing
