#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/EngineObject.h"

namespace Testing {
namespace {

TEST(ObjectHandle, PackedIsZeroWhenNullAndTellsSlotsAndGenerationsApart) {
    EXPECT_EQ(Engine::ObjectHandle{}.Packed(), 0u);
    EXPECT_NE((Engine::ObjectHandle{1, 2}.Packed()), (Engine::ObjectHandle{2, 1}.Packed()));

    // A slot used again after a destruction gives a new key, so a stale entry never matches the newcomer.
    std::set<uint64_t> keys;
    for (int i = 0; i < 3; ++i) {
        auto object = std::make_unique<Engine::EngineObject>();
        EXPECT_NE(object->Handle().Packed(), 0u);
        EXPECT_TRUE(keys.insert(object->Handle().Packed()).second);
    }
}

}  // namespace
}  // namespace Testing
