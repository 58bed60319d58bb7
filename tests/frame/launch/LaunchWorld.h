/*
 * Builds a complete little game on disk and drives it frame by frame for the launch tests. SetUp
 * points the player data at a new folder and writes the content; a test may then store progress,
 * and Launch makes the services, starts the SDK and loads the first scene. From there the step
 * helpers advance the frames until something holds, and the readers report the screen, the SDK
 * calls and the analytics. TearDown puts the shared engine settings back, as they would outlast
 * the test.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/launch/TavrelKitApp.h"
#include "frame/loading/LoadingController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/runner/RunOptions.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {

/// A small game to launch: three levels A, B, C (scenes SceneA..SceneC) in that order, a first scene
/// "Init" with its controller, and a loading screen whose show and hide clips last 0.3 s. Each test
/// gets its own content folder and player data folder.
class LaunchWorld : public TestWorld {
protected:
    // The clips below spell out the same 0.3 in their JSON, so the two must be changed together.
    static constexpr float CLIP_SECONDS = 0.3f;
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        TestWorld::SetUp();
        // The process id keeps test programs running side by side apart, and the counter does so
        // for the tests within one of them.
        static std::atomic<int> counter{0};
        data = std::filesystem::temp_directory_path() /
               ("townhold-launch-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(data);
        // The path is set before the store is reset, so the store starts from the new, empty
        // folder.
        Engine::PersistentData::SetPath(data);
        Engine::SettingsStore::ResetForTests();
        WriteGame({"A", "B", "C"});
    }

    void TearDown() override {
        // The base goes first, while the data folder is still in place. The folder is deleted
        // after the path no longer points to it.
        TestWorld::TearDown();
        Engine::RunOptions::SetCurrent(Engine::RunOptions{});
        Engine::SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder can't fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    /// The levels config lists these level assets in order; every level "X" plays scene "SceneX".
    void WriteGame(const std::vector<std::string>& order) {
        std::string sequence;
        for (const std::string& name : order) {
            // Builds the inside of a JSON array: the order C, A becomes "levels/C", "levels/A",
            // with a comma before each name but the first.
            sequence += (sequence.empty() ? "" : ", ") + std::string("\"levels/") + name + "\"";
        }
        content.Write("resources/GameConfig", R"({"type": "GameConfig", "LevelsConfig": "levels/Order"})");
        content.Write("levels/Order", R"({"type": "LevelsConfig", "LevelsSequence": [)" + sequence + "]}");
        // All three levels get their files whatever the order says, so a level left out of it can
        // still be loaded, for instance by a remote order.
        for (const char* name : {"A", "B", "C"}) {
            const std::string level = name;
            content.Write("levels/" + level,
                          R"({"type": "LevelInfo", "sceneName": "Scene)" + level + R"("})");
            content.Write("scenes/Scene" + level,
                          R"({"type": "SceneFile", "objects": [{"name": "In)" + level + R"("}]})");
        }
        content.Write(
            "scenes/Init",
            R"({"type": "SceneFile", "objects": [{"name": "Init", "components": [{"type": "InitSceneController"}]}]})");
        content.Write("sdk/app", R"({"appKey": "testkey"})");
        // The event at 0.3 s sits at the very end of the clip and names the function to call
        // there; Hide is built the same way.
        content.Write("anim/Show", R"({"type": "AnimationClip", "length": 0.3,
            "events": [{"time": 0.3, "function": "FinishShow"}]})");
        content.Write("anim/Hide", R"({"type": "AnimationClip", "length": 0.3,
            "events": [{"time": 0.3, "function": "FinishHide"}]})");
        content.Write("anim/ShowedIdle", R"({"type": "AnimationClip", "length": 1, "loop": true})");
        content.Write("anim/Loading", R"({"type": "AnimatorController", "layers": [{"name": "Base",
            "defaultState": "ShowedIdle", "states": [
              {"name": "ShowedIdle", "clip": "anim/ShowedIdle"},
              {"name": "Show", "clip": "anim/Show"},
              {"name": "Hide", "clip": "anim/Hide"}]}]})");
        // The numbers link the parts: 1 is the root, which carries both the canvas group and the
        // animator, 2 the content that starts switched off, 3 the percent text. ScreenVisible
        // relies on the content being the root's first child.
        content.Write("resources/LoadingUI", R"({"type": "Template", "root": {
            "name": "LoadingUI", "id": 1,
            "components": [
              {"type": "CanvasGroup"},
              {"type": "Animator", "Controller": "anim/Loading", "UpdateMode": 1},
              {"type": "LoadingController", "canvasGroup": 1, "selfAnimator": 1, "content": 2, "percentText": 3}],
            "children": [{"name": "Content", "id": 2, "active": false, "children": [
              {"name": "Percent", "id": 3, "components": [{"type": "Text", "Text": "0%"}]}]}]}})");
    }

    void StoreCompletedLevels(int count) {
        Engine::SettingsStore::SetInt("PP_CLDNX", count);
        // Written to disk at once, so the count is still there after an engine reset.
        Engine::SettingsStore::Save();
    }

    /// What the executable does before its first frame.
    void Launch() {
        // The services come first, since the first scene's controller uses them, and the scene is
        // loaded last.
        Game::Init();
        MainProject::TavrelKitApp::init();
        Engine::SceneManager::LoadScene("Init");
    }

    /// Steps until the condition holds; false after `maxFrames` frames without it.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        // The condition is tested before each step, so one that holds already costs no frame, and
        // once more after the last. The default of 600 frames is 10 s at 60 a second.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    bool StepUntilScene(const std::string& scene, int maxFrames = 600) {
        return StepUntil([&] { return Engine::SceneManager::ActiveSceneName() == scene; }, maxFrames);
    }

    /// Whether the loading screen's visible part is switched on.
    static bool ScreenVisible() {
        // Valid only after Init has made the loading controller. It asks for the child's own
        // switch, not the state of its parents.
        const Engine::Transform& root = Game::LoadingController->GetTransform();
        return !root.Children().empty() && root.Children().front()->GetObject().IsActiveSelf();
    }

    /// The stand-in's calls that start with `prefix`.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& call : Engine::TavrelKitStandIn::Calls()) {
            // Searching backwards from position 0 can match nowhere but at the start, which makes
            // this a prefix test.
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    /// The analytics log of the player data folder, one JSON text per line.
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> lines;
        // Nothing is returned if the file can't be read, and the list then stays empty.
        const auto text = Engine::Files::ReadText(data / "analytics.jsonl");
        size_t start = 0;
        while (text && start < text->size()) {
            const size_t end = text->find('\n', start);
            // Without a final newline end is npos and the length becomes huge; substr cuts it to
            // what is left, so "a\nb" still gives "a" and "b".
            lines.push_back(text->substr(start, end - start));
            start = end == std::string::npos ? text->size() : end + 1;
        }
        return lines;
    }

    ContentFolder content;
    std::filesystem::path data;
};

}  // namespace Testing
