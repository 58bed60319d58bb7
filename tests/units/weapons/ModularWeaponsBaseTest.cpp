/*
 * Drives a weapon with two recording modules through its attack cycle and checks which stages they
 * hear, in what order and at what time. Modules write to a shared journal, and the first one also
 * to a timeline; both lists outlive a test and are emptied at set-up. A test creates the weapon
 * from the config, sets its switches and then advances it frame by frame, each frame moving the
 * world's clock before updating the weapon. The owning controller is disabled, so those calls
 * alone move the cycle on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"
#include "units/UnitVisualRoot.h"
#include "units/weapons/ModularWeaponsBase.h"
#include "units/weapons/WeaponEventConfig.h"
#include "units/weapons/WeaponModuleBase.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace {

using namespace MainProject::WeaponPart;
using MainProject::UnitPart::UnitVisualRoot;

/// What every recording module heard, in order: "m1 StartAttack", "m2 Deactivate", "m2 Update".
std::vector<std::string>& Journal() {
    // One list serves all modules of all weapons, so the entries show the order between modules as
    // well as within one.
    static std::vector<std::string> entries;
    return entries;
}

/// Stage and game time, as the first module heard them.
std::vector<std::pair<WeaponEvent, float>>& Timeline() {
    static std::vector<std::pair<WeaponEvent, float>> entries;
    return entries;
}

// Notes each stage and switch under its own name and ignores the target data. Only "m1" writes to
// the timeline, so a stage that reaches both modules is timed once.
class RecordingModule : public WeaponModuleBase {
public:
    RecordingModule(IWeaponController& owner, IWeapon& weapon, std::string name)
        : WeaponModuleBase(owner, weapon), name(std::move(name)) {}

    void DoAttackStage(WeaponEvent stage, const std::optional<WeaponTargetData>&) override {
        Journal().push_back(name + " " + WeaponEventName(stage));
        if (name == "m1") {
            Timeline().emplace_back(stage, Engine::Time::GameTime());
        }
    }
    void Activate() override { Journal().push_back(name + " Activate"); }
    void Deactivate() override { Journal().push_back(name + " Deactivate"); }

protected:
    std::string name;
};

// The extra interface is what puts a module among the weapon's updatable ones, so of the two
// modules only this one hears updates.
class UpdatingModule : public RecordingModule, public IUpdatableWeaponModule {
public:
    using RecordingModule::RecordingModule;
    void UpdateAttack() override { Journal().push_back(name + " Update"); }
};

// The weapon names its config as a template argument and the config creates the weapon, so one of
// them must be declared ahead. For the same reason the weapon's constructor is defined after the
// config class is complete.
class RecordingWeaponConfig;

class RecordingWeapon : public ModularWeaponsBase<RecordingWeaponConfig> {
public:
    RecordingWeapon(IWeaponController& owner, const RecordingWeaponConfig& config);
};

class RecordingWeaponConfig : public ModularWeaponsConfig {
public:
    std::unique_ptr<IWeapon> CreateInstance(IWeaponController& owner) const override {
        return std::make_unique<RecordingWeapon>(owner, *this);
    }
};

RecordingWeapon::RecordingWeapon(IWeaponController& owner, const RecordingWeaponConfig& config)
    : ModularWeaponsBase(owner, config) {
    // The order of adding is the order of hearing: "m1" comes before "m2" for each stage in the
    // expected journals.
    AddModule<RecordingModule>("m1");
    AddModule<UpdatingModule>("m2");
}

class WeaponCycleTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Journal().clear();
        Timeline().clear();
        Engine::SceneObject& unit = Make("Unit");
        root = &Make("Visual", &unit).AddComponent<UnitVisualRoot>();
        owner = &unit.AddComponent<UnitWeaponController>();
        owner->SetEnabled(false);  // the cycle is driven by hand here
    }

    // The fixture owns the weapon, and the returned reference is valid only until the next call,
    // which replaces and destroys it.
    RecordingWeapon& Create() {
        weapon = config.CreateInstance(*owner);
        return static_cast<RecordingWeapon&>(*weapon);
    }

    /// A fresh active weapon, the journal emptied.
    RecordingWeapon& Activated() {
        RecordingWeapon& created = Create();
        created.SetIsActive(true);
        Journal().clear();
        return created;
    }

    void Hold(IWeapon& target, bool held) {
        target.SetIsTakeOn(true);
        target.SetIsTriggered(held);
    }

    /// One frame, then the owner's call of the cycle.
    void Frame(IWeapon& target, int frames = 1) {
        // Time moves first, so the weapon sees the new frame's time: the first shot starts at 1/60
        // s, not at 0.
        for (int i = 0; i < frames; ++i) {
            Step();
            target.UpdateWeapon();
        }
    }

    // Plays the part of an animation clip, whose stages reach the weapon through the unit's visual
    // root. The event lives only for the duration of the call.
    void Raise(WeaponEvent stage) {
        WeaponEventConfig event;
        event.WeaponEvent = stage;
        root->WeaponEvent(&event);
    }

    static int Count(const std::string& entry) {
        int count = 0;
        for (const std::string& e : Journal()) {
            count += e == entry ? 1 : 0;
        }
        return count;
    }

    // Declared before the weapon and therefore destroyed after it, since the weapon is built with
    // a reference to this config.
    RecordingWeaponConfig config;
    UnitVisualRoot* root = nullptr;
    UnitWeaponController* owner = nullptr;
    std::unique_ptr<IWeapon> weapon;
};

using Entries = std::vector<std::string>;

TEST_F(WeaponCycleTest, CreatingSendsNothingAndStartsWithoutAShot) {
    RecordingWeapon& created = Create();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(created.IsActive());
    // With no shot fired the start time lies far in the past, so a pause of 2.5 s already counts
    // as over at the first frame and the first shot need not wait.
    EXPECT_EQ(created.LastStartShotTime(), -100.0f);
    EXPECT_EQ(created.WeaponModules().size(), 2u);
    EXPECT_EQ(created.UpdatableWeaponModules().size(), 1u);

    created.SetIsActive(true);
    // Switching on an active weapon again must not reach the modules a second time.
    created.SetIsActive(true);
    EXPECT_EQ(Journal(), (Entries{"m1 Activate", "m2 Activate"}));
}

TEST_F(WeaponCycleTest, TheFirstFrameTakesOnThenStartsAttackAndShot) {
    RecordingWeapon& active = Activated();
    Hold(active, true);
    Frame(active);
    // One update runs through three stages and then the update call. Each stage goes to both
    // modules before the next begins.
    EXPECT_EQ(Journal(), (Entries{"m1 TakeOn", "m2 TakeOn", "m1 StartAttack", "m2 StartAttack",
                                  "m1 StartShot", "m2 StartShot", "m2 Update"}));
    EXPECT_EQ(active.LastStartShotTime(), Engine::Time::GameTime());
    EXPECT_TRUE(active.IsAttack());
    EXPECT_TRUE(active.IsShot());
}

TEST_F(WeaponCycleTest, ShotsRepeatAtTheFirstFrameAfterDurationAndDelay) {
    config.ShotDuration = 2;
    config.AfterShotDelay = 0.5f;
    RecordingWeapon& active = Activated();
    Hold(active, true);
    // 480 frames are 8 s. Shots start near 0.02, 2.52, 5.02 and 7.52 s and end 2 s later, so the
    // fourth would end near 9.5 s, outside the run: four starts but three ends.
    Frame(active, 60 * 8);

    std::vector<float> starts;
    std::vector<float> ends;
    for (const auto& [stage, time] : Timeline()) {
        if (stage == WeaponEvent::StartShot)
            starts.push_back(time);
        if (stage == WeaponEvent::EndShot)
            ends.push_back(time);
    }
    ASSERT_EQ(starts.size(), 4u);  // frame times drift a little past every 2.5 s
    ASSERT_EQ(ends.size(), 3u);
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(starts[0], frame, 1e-6f);
    for (size_t i = 1; i < starts.size(); ++i) {
        // The two bounds together pin the frame: the shot starts no earlier than 2.5 s after the
        // last one, and one frame sooner would have been too early.
        EXPECT_GE(starts[i], starts[i - 1] + 2.5f) << i;
        EXPECT_LT(starts[i] - frame, starts[i - 1] + 2.5f) << "not the first frame after the pause " << i;
    }
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_GE(ends[i], starts[i] + 2.0f) << i;
        EXPECT_LT(ends[i] - frame, starts[i] + 2.0f) << i;
    }
}

TEST_F(WeaponCycleTest, WithoutDelayTheFrameThatEndsAShotStartsTheNext) {
    config.ShotDuration = 0.5f;
    RecordingWeapon& active = Activated();
    Hold(active, true);
    // 40 frames are about 0.67 s, enough for a shot begun at 0.02 s to end near 0.52 s and the
    // next one to start.
    Frame(active, 40);
    ASSERT_GE(Timeline().size(), 4u);
    const auto end = std::find_if(Timeline().begin(), Timeline().end(),
                                  [](const auto& entry) { return entry.first == WeaponEvent::EndShot; });
    ASSERT_NE(end, Timeline().end());
    // Checked before the entry after the end is read, as the end of the shot could be the last
    // thing recorded.
    ASSERT_NE(end + 1, Timeline().end());
    EXPECT_EQ((end + 1)->first, WeaponEvent::StartShot);
    EXPECT_EQ((end + 1)->second, end->second);
}

TEST_F(WeaponCycleTest, ReleasingTheTriggerEndsTheShotAsTheAssetAllows) {
    struct Case {
        const char* name;
        bool allowBrakeShot;
        bool stopsAtRelease;  // else in the first frame at or after the shot's start + 2 s
    };
    const Case cases[] = {
        {"runs its full duration", false, false},
        {"brakes at once", true, true},
    };
    const float frame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.AllowBrakeShot = c.allowBrakeShot;  // copied by each new weapon
        RecordingWeapon& active = Activated();
        Hold(active, true);
        // Ten frames are about 0.17 s, so the trigger is let go in the middle of the shot.
        Frame(active, 10);
        active.SetIsTriggered(false);
        const float shotEnd = active.LastStartShotTime() + config.ShotDuration;
        Journal().clear();
        int frames = 0;
        // The limit makes a weapon that never stops fail the test instead of hanging it. The rest
        // of a 2 s shot takes about 110 frames.
        while (active.IsAttack() && frames < 400) {
            Frame(active);
            ++frames;
        }
        const float now = Engine::Time::GameTime();
        if (c.stopsAtRelease) {
            EXPECT_EQ(frames, 1);
        } else {
            EXPECT_GE(now, shotEnd);
            EXPECT_LT(now - frame, shotEnd);
        }
        // The shot's end and the attack's end share the frame; no update in it.
        const Entries lastFrame(Journal().end() - 4, Journal().end());
        EXPECT_EQ(lastFrame, (Entries{"m1 EndShot", "m2 EndShot", "m1 StopAttack", "m2 StopAttack"}));
        // A second end would mean that the shot was closed twice or that another began after the
        // release.
        EXPECT_EQ(Count("m1 EndShot"), 1);
    }
}

TEST_F(WeaponCycleTest, UpdatesRunEveryAttackingFrameButNotTheOneThatStopsIt) {
    config.AllowBrakeShot = true;
    RecordingWeapon& active = Activated();
    Hold(active, true);
    Frame(active, 3);
    EXPECT_EQ(Count("m2 Update"), 3);
    active.SetIsTriggered(false);
    // The first of these frames ends the attack and the other two are idle, so the count stays at
    // three.
    Frame(active, 3);
    EXPECT_EQ(Count("m2 Update"), 3);
}

TEST_F(WeaponCycleTest, DeactivatingMidShotUndoesShotAttackAndTakeOnThenTheModules) {
    RecordingWeapon& active = Activated();
    Hold(active, true);
    Frame(active, 5);
    Journal().clear();

    // Everything happens inside this call, without a frame: the running shot closes first, then
    // the attack, then the take-on, and the modules are switched off last.
    active.SetIsActive(false);
    EXPECT_EQ(Journal(), (Entries{"m1 EndShot", "m2 EndShot", "m1 StopAttack", "m2 StopAttack", "m1 TakeOff",
                                  "m2 TakeOff", "m1 Deactivate", "m2 Deactivate"}));
    EXPECT_FALSE(active.IsTriggered());
    EXPECT_FALSE(active.TargetData().has_value());

    Journal().clear();
    // Called directly, Deactivate reaches the modules even on an inactive weapon. The two setters
    // after it find nothing to change and send nothing.
    active.Deactivate();
    EXPECT_EQ(Journal(), (Entries{"m1 Deactivate", "m2 Deactivate"}));
    active.SetIsActive(false);
    active.SetIsTakeOn(false);
    EXPECT_EQ(Journal(), (Entries{"m1 Deactivate", "m2 Deactivate"}));
}

TEST_F(WeaponCycleTest, ClipStagesReachOnlyAnActiveWeapon) {
    RecordingWeapon& created = Create();
    // The weapon exists but was never switched on, so the clip's stage must pass it by.
    Raise(WeaponEvent::DoDamage);
    EXPECT_TRUE(Journal().empty());

    created.SetIsActive(true);
    Journal().clear();
    Raise(WeaponEvent::DoDamage);
    // A clip event without a config is ignored: the journal below holds only the stage raised
    // before it.
    root->WeaponEvent(nullptr);
    EXPECT_EQ(Journal(), (Entries{"m1 DoDamage", "m2 DoDamage"}));

    created.SetIsActive(false);
    Journal().clear();
    Raise(WeaponEvent::StartDamage);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(WeaponCycleTest, AWeaponActivatedAgainWaitsOutItsLastShot) {
    config.ShotDuration = 1;
    RecordingWeapon& active = Activated();
    Hold(active, true);
    Frame(active);
    const float firstShot = active.LastStartShotTime();
    active.SetIsActive(false);
    active.SetIsActive(true);
    // Deactivation released the trigger and took the weapon off, so both must be set again.
    Hold(active, true);
    // The first shot began at 1/60 s and lasts 1 s, so the next is due near 1.02 s. These 30
    // frames lead to about 0.52 s, too early, and the 31 after them to about 1.03 s, just past it.
    // Switching off and on therefore does not shorten the wait.
    Frame(active, 30);
    EXPECT_EQ(active.LastStartShotTime(), firstShot);
    Frame(active, 31);
    EXPECT_GT(active.LastStartShotTime(), firstShot + 1.0f - 1e-4f);
}

}  // namespace
