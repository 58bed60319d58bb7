#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Testing {

/// Puts the engine back to a blank state: no scenes, no routines, clocks at zero, every facility installed.
void ResetEngine();

/// A fixture that builds a scene in code and steps frames at the headless fixed step.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs whole frames of 1/60 s (or the given real step).
    void Step(int frames = 1, double realSeconds = 1.0 / 60.0);
    Engine::SceneObject& Make(const std::string& name, Engine::SceneObject* parent = nullptr);
    /// Error-log lines written since the test began.
    const std::vector<std::string>& Errors() const { return Engine::Log::Captured(); }

    Engine::Scene* scene = nullptr;

private:
    std::filesystem::path dataFolder;
};

/// A shared record of hook calls, so tests can assert an order.
class HookLog {
public:
    static void Add(std::string entry) { Entries().push_back(std::move(entry)); }
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
    static void Clear() { Entries().clear(); }
};

}  // namespace Testing
