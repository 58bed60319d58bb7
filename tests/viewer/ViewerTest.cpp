/*
 * Tests the desktop viewer at both ends: SDL mouse events going in and a drawn frame coming out.
 * The input test feeds hand-built events to the bridge and steps the world, after which they show
 * up as touch zero. The screenshot test starts the viewer on SDL's offscreen driver, builds a
 * small scene with a canvas, presents it to a PNG file and samples pixels from it. Events have to
 * be fed before the Step that should see them.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/viewer/InputBridge.h"
#include "platform/viewer/Viewer.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Input;
using Engine::TouchPhase;

// The event starts zeroed, so fields not set here are zero. The y coordinate counts from the top
// of the window, as SDL does.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL marks mouse events it derives from touches with SDL_TOUCH_MOUSEID in which; the default 0
// stands for an ordinary mouse.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class ViewerInputTest : public TestWorld {};

TEST_F(ViewerInputTest, MousePressDragAndReleaseBecomeTouchZero) {
    Engine::Screen::SetSize(800, 600);
    Engine::InputBridge::Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 500));
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // 600 - 500 = 100.
    EXPECT_EQ(Input::GetTouch(0).position.y, 100.0f) << "screen positions count from the bottom";

    Engine::InputBridge::Feed(MouseMotion(160, 500));
    Engine::InputBridge::Feed(MouseMotion(0, 0, SDL_TOUCH_MOUSEID));  // made up from a touch: ignored
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position.x, 160.0f);
    // A frame without any event turns the held touch from Moved to Stationary.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Engine::InputBridge::Feed(MouseButton(SDL_MOUSEBUTTONUP, 200, 500));
    // The release brings its own position, 200, and the touch stays readable as Ended for this one
    // frame before it disappears.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position.x, 200.0f);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

class ViewerScreenshotTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Set before the viewer starts, because SDL reads the driver name when its video part is
        // initialised.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowOptions options;
        options.width = 320;
        options.height = 240;
        options.vsync = false;
        std::string error;
        if (!Engine::Viewer::Start(options, error)) {
            // Skipping here leaves out the test body, but TearDown still runs, so Viewer::Stop is
            // also called after a failed start.
            GTEST_SKIP() << "no OpenGL here: " << error;
        }
    }
    void TearDown() override {
        Engine::Viewer::Stop();
        TestWorld::TearDown();
    }

    // The renderer is given the material's address, so the caller keeps the material alive while
    // the object is drawn.
    Engine::SceneObject& Solid(const char* name, Engine::PrimitiveShape shape, Engine::Material& material) {
        Engine::SceneObject& object = Make(name);
        object.AddComponent<Engine::MeshFilter>().Shape = shape;
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);
        return object;
    }
};

TEST_F(ViewerScreenshotTest, DrawsTheSceneFromTheMainCamera) {
    Engine::Material red;
    red.SetColor("_BaseColor", Engine::Color::Red());
    Engine::Material grey;
    grey.SetColor("_BaseColor", Engine::Color(0.5f, 0.5f, 0.5f));
    Engine::SceneObject& eye = Make("Camera");
    eye.GetTransform().SetPosition({0, 1, -4});
    // Looks straight at the centre of the box, which puts the box on the middle pixel.
    eye.GetTransform().LookAt({0, 0.5f, 0});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.IsMain = true;
    camera.BackgroundColor = Engine::Color(0, 0, 1);
    Solid("Box", Engine::PrimitiveShape::Cube, red).GetTransform().SetPosition({0, 0.5f, 0});
    Solid("Ground", Engine::PrimitiveShape::Plane, grey);
    Engine::SceneObject& hud = Make("Hud");
    hud.AddComponent<Engine::RectTransform>();
    hud.AddComponent<Engine::Canvas>();
    Engine::SceneObject& badge = Make("Badge", &hud);
    auto& rect = badge.AddComponent<Engine::RectTransform>();
    // Anchors and pivot sit at the top-left corner, with y pointing up. The badge therefore covers
    // x from 10 to 50 and, counted from the top, y from 10 to 40.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({10, -10});
    rect.SetSizeDelta({40, 30});
    badge.AddComponent<Engine::Image>().Color = Engine::Color::Green();

    Step();
    // The process id keeps test runs in parallel from writing to the same file.
    const auto file =
        std::filesystem::temp_directory_path() / ("townhold-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Engine::Viewer::Present(file));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the factor 4 in the
    // pixel lookup relies on.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // Rows are stored from the top, so a small y is near the upper edge: pixel(160, 2) is sky and
    // pixel(20, 230) is ground.
    auto pixel = [&](int x, int y) {
        return pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    };
    // The limits are loose because they tell which colour dominates, and leave room for shading.
    const stbi_uc* centre = pixel(160, 120);
    EXPECT_GT(centre[0], 100);
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40) << "the box is red in the middle";
    const stbi_uc* ground = pixel(20, 230);
    EXPECT_NEAR(ground[0], ground[1], 3);
    EXPECT_GT(ground[0], 40) << "grey ground at the bottom";
    const stbi_uc* sky = pixel(160, 2);
    EXPECT_GT(sky[2], 200);
    EXPECT_LT(sky[0], 30) << "the camera's background above the horizon";
    const stbi_uc* badgePixel = pixel(30, 25);
    EXPECT_GT(badgePixel[1], 200);
    EXPECT_LT(badgePixel[0], 30) << "the canvas image is where it is anchored, top-left";
    // Ten pixels to the right of the badge's edge at 50, on the same row, where the blue
    // background must show.
    const stbi_uc* besideBadge = pixel(60, 25);
    EXPECT_GT(besideBadge[2], 200) << "and nowhere else";
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Testing
