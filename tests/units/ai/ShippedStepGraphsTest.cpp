/*
 * Checks the shipped content itself instead of hand-built data. Both tests scan the content folder
 * for JSON files of one type and load the paths found through the asset database. The first reads
 * each step graph as plain data, the second instantiates each template and runs those that carry
 * an AI controller for a few frames. Each test also requires that the scan turned something up, so
 * that it cannot pass by checking nothing, and that the world's error list is empty at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ShippedContentWorld.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"
#include "units/ai/SimpleBrainConfig.h"

namespace {

using MainProject::SimpleAI::SimpleAIStepConfigBase;
using MainProject::SimpleAI::SimpleBrainConfig;

/// Asset paths (below content/, without extension) of every shipped file of the JSON type.
std::vector<std::string> ShippedOfType(const std::string& type) {
    const std::filesystem::path root = TOWNHOLD_CONTENT_DIR;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        // With exceptions switched off, a malformed file gives a discarded value, which is no
        // object, so the check below skips it instead of ending the scan.
        const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
        // value() throws on anything but an object, so is_object() has to come first.
        if (json.is_object() && json.value("type", "") == type) {
            // A file templates/Fence.json below the root becomes "templates/Fence", with forward
            // slashes on every platform.
            paths.push_back(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    return paths;
}

using ShippedStepGraphsTest = Testing::ShippedContentWorld;
using ShippedStepUnitsTest = Testing::ShippedLevelWorld;

TEST_F(ShippedStepGraphsTest, EveryShippedGraphHasAStartStepAndOnlyLinksItsOwnSteps) {
    const std::vector<std::string> graphs = ShippedOfType("SimpleBrainConfig");
    ASSERT_FALSE(graphs.empty());
    for (const std::string& path : graphs) {
        SCOPED_TRACE(path);
        const auto* graph = Engine::AssetDatabase::Load<SimpleBrainConfig>(path);
        ASSERT_NE(graph, nullptr);
        ASSERT_FALSE(graph->StepsInfo.empty()) << "no start step";
        std::set<const SimpleAIStepConfigBase*> steps;
        for (const SimpleBrainConfig::BrainInfo& info : graph->StepsInfo) {
            ASSERT_NE(info.AiStep, nullptr);
            EXPECT_TRUE(steps.insert(info.AiStep).second) << info.AiStep->Name() << " is in two entries";
            EXPECT_GT(info.AiStep->ThinkDelay, 0.0f) << info.AiStep->Name();
        }
        // Links are checked in a second pass because a step may lead to an entry further down the
        // list. A null link fails here too, since the set holds no null.
        for (const SimpleBrainConfig::BrainInfo& info : graph->StepsInfo) {
            for (const SimpleAIStepConfigBase* next : info.NextSteps) {
                EXPECT_TRUE(steps.contains(next))
                    << info.AiStep->Name() << " leads to " << (next != nullptr ? next->Name() : "nothing")
                    << ", which is no entry";
            }
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ShippedStepUnitsTest, EveryShippedUnitWithAStepGraphStartsInItsStartStep) {
    const std::vector<std::string> templates = ShippedOfType("Template");
    int withGraph = 0;
    for (const std::string& path : templates) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(path);
        ASSERT_NE(source, nullptr) << path;
        Engine::InstantiateParams params;
        // Created inactive, so the controller can be inspected before it wakes. Templates without
        // a controller are skipped and stay inactive.
        params.inactive = true;
        Engine::SceneObject& object = Engine::Instantiate(*source, params);
        auto* controller = object.GetComponent<MainProject::SimpleAI::SimpleAIController>();
        if (controller == nullptr) {
            continue;
        }
        SCOPED_TRACE(path);
        ++withGraph;
        ASSERT_NE(controller->DefaultBrainConfig(), nullptr);
        object.SetActive(true);
        Step(3);
        ASSERT_NE(controller->CurrentStep(), nullptr);
        // The first entry of a graph is its start step, so the running step must be the first one
        // built and must come from the first entry's asset.
        EXPECT_EQ(controller->CurrentStep(), controller->Steps().front().get());
        EXPECT_EQ(controller->CurrentStep()->Config,
                  controller->DefaultBrainConfig()->StepsInfo.front().AiStep);
    }
    EXPECT_GT(withGraph, 0);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
}

}  // namespace
