#pragma once

#include <memory>

#include "frame/context/InGameContext.h"
#include "platform/data/AssetDatabase.h"
#include "support/TestWorld.h"

namespace Testing {

/// A fresh engine reading the game's own content folder, with the asset cache emptied before and after,
/// for tests of the shipped assets and templates.
class ShippedContentWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
        Engine::AssetDatabase::Clear();
    }
    void TearDown() override {
        Engine::AssetDatabase::Clear();
        TestWorld::TearDown();
    }
};

/// The same with the services of a loaded level (pools, registries), as shipped templates expect.
class ShippedLevelWorld : public ShippedContentWorld {
protected:
    void SetUp() override {
        ShippedContentWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        ShippedContentWorld::TearDown();
    }
};

}  // namespace Testing
