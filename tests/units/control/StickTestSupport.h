#pragma once

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector2.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Json.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "support/ContentFolder.h"

namespace Testing {

/// An on-screen stick as the HUD carries it, built from a template: the stick covers its canvas and
/// its 200x200 background rests on the screen's centre (640, 360) of a 1280x720 overlay canvas, so
/// one background radius is 100 pixels. Parts: 1 the stick, 2 the background, 3 the handle, 4 the
/// arrow, 5 the reverse indicator (with a canvas group).
struct StickLayout {
    static constexpr float RADIUS = 100.0f;
    static Engine::Vector2 Centre() { return {640, 360}; }

    /// `kind` is the component type; `fields` are its own fields beyond the wiring of the parts.
    /// A background anchored at the lower-left corner (as floating sticks have it) still rests on the
    /// centre.
    static Engine::SceneObject& Build(ContentFolder& content, Engine::SceneObject& canvas,
                                      const std::string& kind, Engine::Json fields = Engine::Json::object(),
                                      bool cornerAnchored = false) {
        fields["type"] = kind;
        fields["background"] = 2;
        fields["handle"] = 3;
        fields["forwardImage"] = 4;
        const Engine::Json anchor =
            cornerAnchored ? Engine::Json::array({0, 0}) : Engine::Json::array({0.5, 0.5});
        const Engine::Json rest =
            cornerAnchored ? Engine::Json::array({640, 360}) : Engine::Json::array({0, 0});
        Engine::Json components = Engine::Json::array({{{"type", "RectTransform"},
                                                        {"AnchorMin", {0, 0}},
                                                        {"AnchorMax", {1, 1}},
                                                        {"SizeDelta", {0, 0}}}});
        if (kind != "FixedJoystick" && kind != "Joystick") {
            components.push_back({{"type", "CanvasGroup"}});
            fields["canvasGroup"] = 1;
        }
        components.push_back(fields);
        const Engine::Json root = {
            {"name", "Stick"},
            {"id", 1},
            {"components", components},
            {"children",
             {{{"name", "Background"},
               {"id", 2},
               {"components",
                {{{"type", "RectTransform"},
                  {"AnchorMin", anchor},
                  {"AnchorMax", anchor},
                  {"AnchoredPosition", rest},
                  {"SizeDelta", {2 * RADIUS, 2 * RADIUS}}}}},
               {"children",
                {{{"name", "Handle"},
                  {"id", 3},
                  {"components", {{{"type", "RectTransform"}, {"SizeDelta", {40, 40}}}}}},
                 {{"name", "Arrow"}, {"id", 4}}}}},
              {{"name", "Reverse"}, {"id", 5}, {"components", {{{"type", "CanvasGroup"}}}}}}}};
        content.Write("templates/TestStick", Engine::Json({{"type", "Template"}, {"root", root}}).dump());
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>("templates/TestStick");
        Engine::InstantiateParams params;
        params.parent = &canvas.GetTransform();
        return Engine::Instantiate(*source, params);
    }

    /// Puts the first finger at a screen point (down, or moved when already down); the next frame
    /// reads it.
    static void Finger(Engine::Vector2 pixels) {
        if (Engine::Input::TouchCount() == 0) {
            Engine::Input::FingerDown(0, pixels);
        } else {
            Engine::Input::FingerMove(0, pixels);
        }
    }
};

}  // namespace Testing
