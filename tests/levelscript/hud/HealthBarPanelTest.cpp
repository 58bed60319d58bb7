/*
 * Drives a health bar panel through real templates, with health values the tests set by hand. A
 * change of health reaches the bar through the health's change event, while hiding, following the
 * unit and the slow trail are checked after stepping frames. The panel keeps one record per added
 * health and puts bars that are given back on a stack for their template, from which the next unit
 * of that kind is served. The tests hold raw bar pointers across removal and reuse, which works
 * because a returned bar is kept rather than destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ui/UIExtensions.h"
#include "levelscript/hud/HealthBar.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/HudTestSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/graphics/Image.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "ui/UiTestSupport.h"
#include "units/UnitTypeConfig.h"

namespace {

using MainProject::UiPart::HealthBarPanel;
using MainProject::UiPart::HealthUI::HealthBar;
using Testing::ScriptedBarHealth;

// The numbers after lineImage and progressImage are object ids inside this template: 2 is the Line
// child and 3 the Trail child. Changing an id in one place without the other breaks the link.
constexpr const char* BAR_TEMPLATE = R"({"type": "Template", "root": {"name": "NAME", "id": 1,
    "components": [{"type": "RectTransform", "SizeDelta": [100, 12]},
                   {"type": "HealthBar", "lineImage": 2, "progressImage": 3}],
    "children": [
      {"name": "Trail", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Image", "Type": 3, "FillMethod": 0}]},
      {"name": "Line", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Image", "Type": 3, "FillMethod": 0}]}]}})";

std::string BarTemplate(const std::string& name) {
    std::string text = BAR_TEMPLATE;
    // Replaces the first capitalised NAME, which is the root's name, so a test can tell from a
    // bar's object which template it came from.
    text.replace(text.find("NAME"), 4, name);
    return text;
}

/// A fake unit of a given kind, so its kind's bar template is used.
class TypedUnit : public Testing::FakeUnit {
public:
    // Null unless a test sets it, which stands for a unit without a type and leads to the panel's
    // default bar.
    const MainProject::UnitPart::UnitTypeConfig* UnitType() const override { return type; }
    const MainProject::UnitPart::UnitTypeConfig* type = nullptr;
};

/// A bar panel over a 1280x720 canvas, a main camera at the origin looking along +z, and units with
/// a scripted health 10 m ahead.
class HealthBarPanelTest : public Testing::UiWorld {
protected:
    // Assets are written before anything that refers to them is loaded: the bars first, then the
    // unit type that names one, and the panel last.
    void SetUp() override {
        UiWorld::SetUp();
        content.Write("templates/DefaultBar", BarTemplate("DefaultBar"));
        content.Write("templates/BanditBar", BarTemplate("BanditBar"));
        content.Write("units/Bandit",
                      R"({"type": "UnitTypeConfig", "CustomHealthBar": "templates/BanditBar"})");
        // The loaded pointers are kept because CachedCount is asked by template, so the tests need
        // the same assets the panel uses.
        defaultBar = Engine::AssetDatabase::Load<Engine::Template>("templates/DefaultBar");
        banditBar = Engine::AssetDatabase::Load<Engine::Template>("templates/BanditBar");
        banditType = Engine::AssetDatabase::Load<MainProject::UnitPart::UnitTypeConfig>("units/Bandit");
        ASSERT_NE(defaultBar, nullptr);
        ASSERT_NE(banditType, nullptr);
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        // Root id 1 is the panel's own object, so bars are placed in the rectangle that the `root`
        // member below points to.
        content.Write("templates/Panel", R"({"type": "Template", "root": {"name": "HealthBars", "id": 1,
            "components": [{"type": "RectTransform", "SizeDelta": [1280, 720]},
                           {"type": "HealthBarPanel", "defaultHealthBarTemplate": "templates/DefaultBar",
                            "root": 1}]}})");
        const Engine::Template* panelTemplate =
            Engine::AssetDatabase::Load<Engine::Template>("templates/Panel");
        ASSERT_NE(panelTemplate, nullptr);
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        params.worldSpace = false;
        Engine::SceneObject& instance = Engine::Instantiate(*panelTemplate, params);
        panel = instance.GetComponent<HealthBarPanel>();
        root = instance.GetComponent<Engine::RectTransform>();
        ASSERT_NE(panel, nullptr);
    }

    // Both components sit on one scene object, so destroying that object ends the life of both
    // pointers.
    struct Hurtable {
        ScriptedBarHealth* health;
        TypedUnit* unit;
    };
    Hurtable MakeUnit(const std::string& name, Engine::Vector3 position) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        ScriptedBarHealth& health = object.AddComponent<ScriptedBarHealth>();
        TypedUnit& unit = object.AddComponent<TypedUnit>();
        return {&health, &unit};
    }
    /// A unit whose bar rides 2 m above it, added to the panel the way its health adds itself.
    Hurtable AddUnit(const std::string& name, Engine::Vector3 position, float health = ScriptedBarHealth::MAX,
                     const MainProject::UnitPart::UnitTypeConfig* type = nullptr) {
        Hurtable made = MakeUnit(name, position);
        // Written directly instead of through Set, so no change is announced and the panel meets a
        // unit that is already hurt.
        made.health->current = health;
        made.unit->type = type;
        panel->Add(made.health, made.unit, {0.0f, 2.0f, 0.0f});
        return made;
    }
    // Finds a bar by its health among the active records, and gives null once the record is
    // removed. Tests that follow a bar past that point must fetch it beforehand.
    HealthBar* BarOf(const ScriptedBarHealth* health) const {
        for (const HealthBarPanel::HealthBarInfo& info : panel->ActiveInfos()) {
            if (info.Health.Get() == health) {
                return info.HealthBar.Get();
            }
        }
        return nullptr;
    }
    // Reads the bar's own active flag, so a hidden parent does not count. A null bar counts as not
    // shown.
    static bool Shown(const HealthBar* bar) { return bar != nullptr && bar->GetObject().IsActiveSelf(); }

    Testing::ContentFolder content;
    const Engine::Template* defaultBar = nullptr;
    const Engine::Template* banditBar = nullptr;
    const MainProject::UnitPart::UnitTypeConfig* banditType = nullptr;
    Engine::RectTransform* root = nullptr;
    HealthBarPanel* panel = nullptr;
};

TEST_F(HealthBarPanelTest, TheTrailWaitsThenFollowsALossWhileGainsShowAtOnce) {
    const Hurtable bandit = AddUnit("Bandit", {0.0f, 0.0f, 10.0f});
    HealthBar* bar = BarOf(bandit.health);
    ASSERT_NE(bar, nullptr);
    Step();
    EXPECT_FALSE(Shown(bar)) << "a unit at full health keeps its bar hidden";

    bandit.health->Set(60.0f);
    Step();
    ASSERT_TRUE(Shown(bar));
    EXPECT_FLOAT_EQ(bar->LineFill(), 0.6f);
    EXPECT_FLOAT_EQ(bar->TrailFill(), 1.0f);

    // Frames of 1/60 s: the trail holds for 0.4 s, then falls at 1 a second and stops near the line.
    struct Moment {
        int frames;
        float low;
        float high;
        const char* what;
    };
    // One frame has already passed, so the first row ends at frame 23, about 0.38 s. The second
    // ends at frame 35, about 0.58 s: some 0.18 s of falling puts the trail near 0.82. The third
    // would reach about 0.32 if the trail did not stop at the line.
    const std::vector<Moment> moments = {
        {22, 1.0f, 1.0f, "still waiting just before 0.4 s"},
        {12, 0.75f, 0.95f, "falling at one fill a second"},
        {30, 0.59f, 0.61f, "stopped within 0.01 of the line"},
        {30, 0.59f, 0.61f, "and stays there"},
    };
    for (const Moment& moment : moments) {
        Step(moment.frames);
        EXPECT_GE(bar->TrailFill(), moment.low) << moment.what;
        EXPECT_LE(bar->TrailFill(), moment.high) << moment.what;
    }
    EXPECT_FLOAT_EQ(bar->LineFill(), 0.6f);

    // The second hit comes after 12 frames, 0.2 s, and the check 20 frames later, 0.33 s. Counted
    // from the first hit that is 0.53 s, so without a restart the trail would already have dropped
    // well below 0.59.
    bandit.health->Set(40.0f);
    Step(12);
    bandit.health->Set(30.0f);
    Step(20);
    EXPECT_FLOAT_EQ(bar->LineFill(), 0.3f);
    EXPECT_GE(bar->TrailFill(), 0.59f) << "a second hit during the wait restarts it";

    // No frame runs before the two checks, so both fills have to move inside the change event
    // itself.
    bandit.health->Set(80.0f);
    EXPECT_FLOAT_EQ(bar->LineFill(), 0.8f);
    EXPECT_FLOAT_EQ(bar->TrailFill(), 0.8f) << "a heal moves both fills at once";
    Step(60);
    EXPECT_FLOAT_EQ(bar->TrailFill(), 0.8f);

    bandit.health->Set(ScriptedBarHealth::MAX);
    Step();
    EXPECT_FALSE(Shown(bar)) << "healed to full, the bar hides";
}

TEST_F(HealthBarPanelTest, BarsShowOnlyOverAvailableHurtUnitsAndFollowThem) {
    // The unit stands at height -2 and its bar rides 2 above, which puts the bar level with the
    // camera and so at the centre of the canvas.
    const Hurtable bandit = AddUnit("Bandit", {0.0f, -2.0f, 10.0f}, 50.0f);
    HealthBar* bar = BarOf(bandit.health);
    ASSERT_TRUE(Shown(bar)) << "a unit hurt when it arrives shows its bar at once";
    Step();
    EXPECT_TRUE(Testing::NearXY(bar->GetTransform().LocalPosition(), {0.0f, 0.0f}))
        << "two metres above a unit straight ahead";
    bandit.health->GetTransform().SetPosition({3.0f, -2.0f, 10.0f});
    Step();
    // The expected point is the unit's new place plus the 2 m offset, (3, 0, 10), projected into
    // the panel's rectangle.
    EXPECT_TRUE(Testing::NearXY(
        bar->GetTransform().LocalPosition(),
        Shared::Helpers::UIExtensions::WorldToLocalPointInRectangle(*root, nullptr, {3.0f, 0.0f, 10.0f})));

    bandit.unit->available = false;
    Step();
    EXPECT_FALSE(Shown(bar)) << "an unavailable unit hides its bar";
    ASSERT_EQ(panel->ActiveInfos().size(), 1u) << "and keeps its record";
    bandit.unit->available = true;
    Step();
    EXPECT_TRUE(Shown(bar));

    // This takes the health with it, as both are on the same object. The bar is an object of its
    // own and has to survive, since it is read afterwards.
    Engine::SceneObject::Destroy(bandit.unit->GetObject());
    Step(2);
    EXPECT_FALSE(Shown(bar)) << "a destroyed unit's bar hides rather than pinning to nothing";
}

TEST_F(HealthBarPanelTest, GivenBackBarsWaitOnTheirTemplatesStackForTheNextUnit) {
    const Hurtable first = AddUnit("FirstBandit", {0.0f, 0.0f, 10.0f}, 50.0f, banditType);
    // This unit keeps its bar throughout, so the count of one free bar below comes from the first
    // unit alone.
    const Hurtable second = AddUnit("SecondBandit", {1.0f, 0.0f, 10.0f}, 50.0f, banditType);
    const Hurtable citizen = AddUnit("Citizen", {2.0f, 0.0f, 10.0f}, 50.0f);
    HealthBar* firstBar = BarOf(first.health);
    HealthBar* citizenBar = BarOf(citizen.health);
    ASSERT_NE(firstBar, nullptr);
    EXPECT_EQ(firstBar->GetObject().Name(), "BanditBar");
    EXPECT_EQ(citizenBar->GetObject().Name(), "DefaultBar") << "a unit without a type uses the default";

    panel->Remove(first.health);
    panel->Remove(first.health);
    EXPECT_EQ(panel->CachedCount(banditBar), 1u) << "a second removal finds no record";
    EXPECT_FALSE(Shown(firstBar));
    EXPECT_EQ(firstBar->Target(), nullptr);

    // No frame runs before the fills are read: the line is at 40 of 100 at once, while the trail
    // is back at full instead of at its previous owner's value.
    const Hurtable third = AddUnit("ThirdBandit", {0.0f, 0.0f, 10.0f}, 40.0f, banditType);
    EXPECT_EQ(BarOf(third.health), firstBar) << "the free bar is reused";
    EXPECT_EQ(panel->CachedCount(banditBar), 0u);
    EXPECT_EQ(panel->CachedCount(defaultBar), 0u);
    EXPECT_FLOAT_EQ(firstBar->LineFill(), 0.4f);
    EXPECT_FLOAT_EQ(firstBar->TrailFill(), 1.0f) << "a reused bar starts full and trails down";
    Step(60);
    // Sixty frames are 1 s: 0.4 s of waiting and about 0.59 s of falling from 1.0. The tolerance
    // covers the 0.01 at which the trail stops, plus rounding.
    EXPECT_NEAR(firstBar->TrailFill(), 0.4f, 0.011f);

    // Set still raises the old health's event, so a bar that had stayed subscribed would drop to
    // 0.1 here.
    first.health->Set(10.0f);
    EXPECT_FLOAT_EQ(firstBar->LineFill(), 0.4f) << "the old health no longer moves the bar";
    (void)second;
}

TEST_F(HealthBarPanelTest, AHealthWithoutAUnitTakesNoBar) {
    Engine::SceneObject& fence = Make("Fence");
    ScriptedBarHealth& health = fence.AddComponent<ScriptedBarHealth>();
    // Without a unit no record is made, and the later Remove for the same health has to pass
    // without logging an error.
    panel->Add(&health, nullptr, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(panel->ActiveInfos().empty());
    panel->Remove(&health);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
