/*
 * Ties the window, the world drawing, the interface and the sound output into one start, frame and
 * stop cycle. Start opens the window and subscribes Render to the frame loop's render phase;
 * Render fills the back buffer and leaves an interface frame open, which Present then finishes,
 * optionally saves and swaps to the screen. One static state is shared by all of it, and its
 * address is also the subscription key. Stop takes things down while the OpenGL context still
 * exists, then waits for leftover threads.
 */
#include "platform/viewer/Viewer.h"

#include <GL/glew.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/NavigationPathDrawer.h"
#include "platform/ui/DebugOptionsWindow.h"
#include "platform/viewer/CanvasDrawer.h"
#include "platform/viewer/GlTextures.h"
#include "platform/viewer/SceneDrawer.h"
#include "platform/viewer/SdlAudioOutput.h"
#include "platform/viewer/ThreadWait.h"
#include "platform/web/WebPage.h"

namespace Engine {
namespace {

// How long the driver's and the sound device's threads get to finish once the window is closed.
constexpr std::chrono::milliseconds THREAD_EXIT_LIMIT{2000};

// One instance for the process, kept across Stop and a later Start. The drawer exists only between
// the two, because it depends on the window's OpenGL context.
struct ViewerState {
    std::unique_ptr<SceneDrawer> drawer;
    int threadsBefore = -1;  // threads of the process before the window opened
    std::vector<std::function<void()>> interfaceDrawers;
    bool overlay = false;
    bool running = false;
    int fixedStepsLastFrame = 0;
    double lastFixedTime = 0;
};

ViewerState& State() {
    static ViewerState state;
    return state;
}

size_t ObjectCount() {
    size_t count = 0;
    for (const Scene* scene : SceneManager::LoadedScenes()) {
        count += scene->ObjectCount();
    }
    return count;
}

/// The navigation paths of the path drawers, over the picture; corners behind the camera are left out.
void DrawNavigationPaths() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float height = static_cast<float>(Screen::Height());
    for (const NavigationPathDrawer* drawer : NavigationPathDrawer::AllEnabled()) {
        const std::vector<Vector3>& corners = drawer->Path().Corners();
        const Color c = drawer->gizmosColor;
        const ImU32 color = ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a));
        // Writing i + 1 < size() instead of i < size() - 1 keeps an empty path from wrapping the
        // unsigned size. Each pass draws one segment and the ball at its first corner.
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            const Vector3 from = camera->WorldToScreenPoint(corners[i]);
            const Vector3 to = camera->WorldToScreenPoint(corners[i + 1]);
            // One end behind the camera drops the whole segment, since a point there has no usable
            // place on the screen.
            if (from.z <= 0 || to.z <= 0) {
                continue;
            }
            // Screen points count y from the bottom and ImGui from the top: at height 1080, y 100
            // becomes 980.
            const ImVec2 a(from.x, height - from.y);
            list.AddLine(a, ImVec2(to.x, height - to.y), color, 2.0f);
            // The ball's screen radius: the distance to a point one radius to the camera's right.
            const Vector3 edge = camera->WorldToScreenPoint(
                corners[i] + camera->GetTransform().Right() * NavigationPathDrawer::CORNER_RADIUS);
            // Far corners would shrink to nothing, so the radius never goes below 2 pixels.
            list.AddCircleFilled(a, std::max(2.0f, std::abs(edge.x - from.x)), color);
        }
    }
}

// Needs an open interface frame and a live drawer, so Render calls it last, after the world draw
// has updated the drawer's counts.
void DrawOverlay() {
    DrawNavigationPaths();
    ViewerState& state = State();
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin(
        "Frame", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
    ImGui::Text("frame %llu  %.2f ms", static_cast<unsigned long long>(Time::FrameCount()),
                Time::RealDeltaTime() * 1000.0f);
    ImGui::Text("physics steps %d  time scale %.2f", state.fixedStepsLastFrame, Time::TimeScale());
    ImGui::Text("objects %zu  ticking %zu", ObjectCount(), Lifecycle::TickingCount());
    ImGui::Text("drawn %d  particles %d", state.drawer->DrawnRenderers(), state.drawer->DrawnParticles());
    ImGui::Text("scene %s", SceneManager::ActiveSceneName().c_str());
    ImGui::End();
}

void Render() {
    ViewerState& state = State();
    if (!state.running) {
        return;
    }
    const double fixedTime = Time::FixedTime();
    // The steps are worked back from how far fixed time moved since the last render. Adding 0.5
    // rounds to the nearest whole: with a step of 0.02, a difference of 0.0599999 gives 2.999995,
    // which would be cut to 2 but becomes 3.
    state.fixedStepsLastFrame = static_cast<int>((fixedTime - state.lastFixedTime) / Time::FIXED_STEP + 0.5);
    state.lastFixedTime = fixedTime;
    if (Input::GetKeyDown(KeyCode::F3)) {
        state.overlay = !state.overlay;
    }

    // Has to come before the interface drawers and the overlay, as ImGui takes widgets only inside
    // a frame.
    Window::BeginInterfaceFrame();
    // Set anew each frame so that drawing follows a resized window.
    glViewport(0, 0, Screen::Width(), Screen::Height());
    const Camera* camera = Camera::Main();
    // Without a main camera the frame is still cleared, to a dark grey, and the interface is still
    // drawn.
    const Color background = camera != nullptr ? camera->BackgroundColor : Color(0.1f, 0.1f, 0.12f, 1);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        state.drawer->Draw(*camera);
    }
    CanvasDrawer::Draw();
    for (const auto& draw : state.interfaceDrawers) {
        draw();
    }
    DebugOptionsWindow::Draw();
    if (state.overlay) {
        DrawOverlay();
    }
}

// Reads the back buffer, so it must run before the swap, after which the buffer's contents are
// undefined.
bool WritePng(const std::filesystem::path& file) {
    const int width = Screen::Width();
    const int height = Screen::Height();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are read without padding, which matches the width * 4 bytes per row used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window counts rows from the bottom; pictures count them from the top.
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, picture row 0 is taken from read row 2, row 1 from row 1 and row 2 from
        // row 0.
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    }
    // Blending can leave any alpha in the buffer; setting every fourth byte to 255 keeps the
    // picture from showing see-through areas.
    for (size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
        Log::Error("[Viewer] Could not write the screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace

// When already running it returns true and ignores the options. The error text is set only on
// failure, and a missing sound device is not one: the backend is then left as it was.
bool Viewer::Start(const WindowOptions& options, std::string& error) {
    ViewerState& state = State();
    if (state.running) {
        return true;
    }
    // Must be counted before the window opens, because the driver may start its own threads there
    // and Stop waits to get back to this number.
    state.threadsBefore = LiveThreadCount();
    if (!Window::Open(options, error)) {
        return false;
    }
    state.drawer = std::make_unique<SceneDrawer>();
    if (!state.drawer->Initialize()) {
        error = "the drawing shaders could not be built";
        Window::Close();
        return false;
    }
    // The state's address is the key by which Stop finds and removes this subscription.
    FrameLoop::Phase(FramePhase::Render).Subscribe(&state, [] { Render(); });
    WebPage::SetBrowserAllowed(true);
    if (std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open()) {
        AudioEngine::SetBackend(std::move(output));
    }
    state.running = true;
    return true;
}

// Does nothing unless running, so a second call is harmless. Render is unsubscribed first so that
// no frame can reach the drawer once it is gone.
void Viewer::Stop() {
    ViewerState& state = State();
    if (!state.running) {
        return;
    }
    FrameLoop::Phase(FramePhase::Render).UnsubscribeAll(&state);
    // The sound device goes first: closing it joins its thread, and the window's teardown ends SDL.
    AudioEngine::SetBackend(nullptr);
    // OpenGL objects can be deleted only while their context lives, so the drawer and the textures
    // go before Window::Close.
    state.drawer.reset();
    GlTextures::Release();
    state.interfaceDrawers.clear();
    state.running = false;
    Window::Close();
    // The exit leak check stops every thread to scan memory; one still on its way out can crash it.
    if (state.threadsBefore > 0) {
        // Skipped when the count at start could not be read (-1), as there is then no number to
        // wait for.
        WaitForThreadCount(state.threadsBefore, THREAD_EXIT_LIMIT);
    }
}

bool Viewer::IsRunning() {
    return State().running;
}

// Can be called before Start, but Stop clears the list, so drawers must be added again for a later
// run. A drawer must not add another while it is being called, since Render is then walking this
// vector.
void Viewer::AddInterfaceDrawer(std::function<void()> draw) {
    State().interfaceDrawers.push_back(std::move(draw));
}

// Interface first, then the screenshot, then the swap, so the picture holds the finished frame.
// The swap happens even when writing fails; the result is false only in that case.
bool Viewer::Present(const std::filesystem::path& screenshot) {
    Window::RenderInterface();
    const bool written = screenshot.empty() || WritePng(screenshot);
    Window::Swap();
    return written;
}

void Viewer::SetOverlayVisible(bool visible) {
    State().overlay = visible;
}
bool Viewer::IsOverlayVisible() {
    return State().overlay;
}

}  // namespace Engine
