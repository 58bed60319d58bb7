/*
 * Checks the shipped bodies against their own templates. The unit templates are listed from the
 * content directory, the ragdolls they name are added, and each body is popped from the pool and
 * compared with its authored scales. Bodies with a limb controller then lose their limbs one after
 * another, each of which must stop being drawn, and after a reinitialize the whole body is
 * compared again. The comparison walks the template's JSON and the live transforms side by side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/render/Renderer.h"
#include "support/ShippedContentWorld.h"
#include "units/limbs/CrashablePartsControllerBase.h"

namespace Testing {
namespace {

using Engine::Json;
using Engine::Transform;
using Engine::Vector3;
using MainProject::UnitPart::CrashablePartsControllerBase;

// As a margin on one axis this is used as it stands, but against a squared magnitude it means a
// length of 0.01: anything scaled smaller than that counts as gone.
constexpr float SLACK = 1e-4f;

// A scale that is absent, not an array or not three numbers long counts as one on each axis, so it
// leaves the parent's scale unchanged in the product.
Vector3 AuthoredScale(const Json& node) {
    const Json* scale = node.contains("scale") ? &node["scale"] : nullptr;
    if (scale == nullptr || !scale->is_array() || scale->size() != 3) {
        return {1, 1, 1};
    }
    return {(*scale)[0].get<float>(), (*scale)[1].get<float>(), (*scale)[2].get<float>()};
}

/// Every drawn part under `instance` is at most as large in the world as its template makes it
/// (authored scales multiplied down from the root). Children beyond the authored ones (weapon models
/// hung on anchors) are not the template's and are left out.
void ExpectDrawnWithinAuthored(const Json& node, const Transform& instance, Vector3 parentScale,
                               const std::string& path) {
    // The product is taken axis by axis: a parent of (2, 2, 2) and a node of (0.5, 1, 1) give (1,
    // 2, 2), which is then handed down to the children.
    const Vector3 authored = Vector3::Scale(parentScale, AuthoredScale(node));
    if (instance.GetObject().GetComponent<Engine::MeshRenderer>() != nullptr) {
        const Vector3 drawn = instance.LossyScale();
        // Absolute values are compared because a mirrored part has a negative scale, which would
        // pass a plain "at most" check at any size.
        EXPECT_LE(std::fabs(drawn.x), std::fabs(authored.x) + SLACK) << path;
        EXPECT_LE(std::fabs(drawn.y), std::fabs(authored.y) + SLACK) << path;
        EXPECT_LE(std::fabs(drawn.z), std::fabs(authored.z) + SLACK) << path;
    }
    if (!node.contains("children")) {
        return;
    }
    const Json& children = node["children"];
    // Children are paired by index, not by name, so this relies on the authored children coming
    // first and in template order. The walk ends with the shorter of the two lists.
    for (size_t i = 0; i < children.size() && static_cast<int>(i) < instance.ChildCount(); ++i) {
        const Json& child = children[i];
        ExpectDrawnWithinAuthored(child, instance.GetChild(static_cast<int>(i)), authored,
                                  path + "/" + child.value("name", std::string("?")));
    }
}

/// Whether anything drawn at or below the transform still shows.
bool AnyDrawnPartShows(const Transform& transform) {
    // The world scale includes every ancestor, so shrinking a limb to zero also hides the meshes
    // hung below it.
    if (transform.GetObject().GetComponent<Engine::MeshRenderer>() != nullptr &&
        transform.LossyScale().SqrMagnitude() > SLACK) {
        return true;
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (AnyDrawnPartShows(transform.GetChild(i))) {
            return true;
        }
    }
    return false;
}

/// The shipped unit templates and the ragdolls they turn into.
std::vector<std::string> BodyTemplates() {
    std::vector<std::string> paths;
    const std::filesystem::path units = std::filesystem::path(TOWNHOLD_CONTENT_DIR) / "templates" / "units";
    for (const auto& entry : std::filesystem::directory_iterator(units)) {
        if (entry.path().extension() == ".json") {
            paths.push_back("templates/units/" + entry.path().stem().string());
        }
    }
    // The count is taken before ragdolls are appended to the same vector, so only units are
    // searched. Indexing also stays valid when push_back moves the elements, where an iterator
    // would not.
    const size_t unitCount = paths.size();
    for (size_t i = 0; i < unitCount; ++i) {
        const auto* unit = Engine::AssetDatabase::Load<Engine::Template>(paths[i]);
        // A template that fails to load is skipped here, but its path stays in the list and the
        // test stops on it later.
        if (unit == nullptr) {
            continue;
        }
        for (const Json& component : unit->Root().value("components", Json::array())) {
            if (component.value("type", std::string()) == "UnitRagdollReplacer" &&
                component.contains("ragdollTemplate")) {
                paths.push_back(component["ragdollTemplate"].get<std::string>());
            }
        }
    }
    return paths;
}

class LimbContentTest : public ShippedLevelWorld {};

TEST_F(LimbContentTest, EveryBodyIsDrawnNoLargerThanAuthoredAndEachLostLimbDisappears) {
    const std::vector<std::string> bodies = BodyTemplates();
    ASSERT_GE(bodies.size(), 5u) << "three units and two ragdolls at least";
    Shared::ObjectsPool& pool = *MainProject::InGameContext::Current->ObjectsPool;
    float x = 0;
    for (const std::string& path : bodies) {
        SCOPED_TRACE(path);
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(path);
        ASSERT_NE(source, nullptr);
        Engine::SceneObject* body = pool.Pop(source, {x, 0, 0}, Engine::Quaternion::Identity());
        x += 10;
        ASSERT_NE(body, nullptr);
        Step(2);
        auto* limbs = body->GetComponent<CrashablePartsControllerBase>();
        if (limbs != nullptr) {
            // What a ragdoll's placement runs; a living unit ran it when it was switched on.
            limbs->Reinitialize();
        }
        ExpectDrawnWithinAuthored(source->Root(), body->GetTransform(), {1, 1, 1}, path);
        if (limbs == nullptr) {
            continue;
        }
        // Losses add up within this loop. A limb whose target hangs below one already removed
        // would fail the "holds something drawn" check, so inner limbs have to come before outer
        // ones in a table.
        for (const auto& info : limbs->Infos()) {
            const Engine::SceneObject* limb = info.Target.Get();
            ASSERT_NE(limb, nullptr);
            EXPECT_TRUE(AnyDrawnPartShows(limb->GetTransform())) << limb->Name() << " holds something drawn";
            limbs->DeactivatePart(info.PartType);
            EXPECT_FALSE(AnyDrawnPartShows(limb->GetTransform())) << limb->Name() << " is gone";
        }
        limbs->Reinitialize();
        ExpectDrawnWithinAuthored(source->Root(), body->GetTransform(), {1, 1, 1}, path + " restored");
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace Testing
