/*
 * Plays the game through ordinary touch input. The launch hook creates the Autoplayer when the run
 * options ask for it; after that OnInputPhase reads the screen into `view`, lets basePlay add its
 * part, has PickGoal choose, and taps or steers the on-screen stick. Taps and stick share one
 * finger, so the stick is released before a tap goes down. Walking follows the path from `way` and
 * turns aside when the player makes no headway. A headless run quits at the first scene load after
 * a completed level.
 */
#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <memory>

#include "economy/building/BuildableZone.h"
#include "economy/pickups/PickableMoneyBlock.h"
#include "economy/pickups/PickableWeaponBase.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/levels/LevelsController.h"
#include "game/autoplay/AutoplaySources.h"
#include "game/autoplay/AutoplayWorldButtons.h"
#include "levelscript/dialogue/UiChatChoice.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "levelscript/hud/UiWorldButtons.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runner/RunOptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "units/UnitObject.h"
#include "units/control/UserUnitController.h"
#include "units/teams/TeamController.h"

namespace MainProject::Autoplay {
namespace {

constexpr int FINGER = 0;

// Reverses the flip made in ScreenTapOf: fractions count down from the top, input pixels up from
// the bottom. A tap at y = 0.85 on a screen 500 high lands at pixel 75.
Engine::Vector2 ToPixels(Engine::Vector2 fraction) {
    return Engine::Vector2(fraction.x * static_cast<float>(Engine::Screen::Width()),
                           (1.0f - fraction.y) * static_cast<float>(Engine::Screen::Height()));
}

// Calls `visit` with every active component of type T in the loaded scenes. The list it gathers them
// in keeps its room, so a visit each frame allocates nothing once it has grown.
template <class T, class F>
void VisitObjectsOfType(F visit) {
    // Filled completely before the first visit. The pointers may be stale by the next call, so the
    // list is cleared before anything reads it.
    static std::vector<T*> found;
    found.clear();
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::SceneObject* root : scene->RootObjects()) {
            root->GetComponentsInChildren(found);
        }
    }
    for (T* component : found) {
        visit(*component);
    }
}

// Units of a team hostile to the player's that take part in play, as the player sees them walk about.
void ReadHostiles(const UnitPart::IUnit* self, std::vector<Engine::Vector3>& into) {
    // Hostility is judged against the player's own unit, so without one no unit is listed.
    if (self == nullptr || Game::TeamController == nullptr) {
        return;
    }
    VisitObjectsOfType<UnitPart::UnitObject>([&](UnitPart::UnitObject& unit) {
        if (&unit != self && unit.IsAvailable() && Game::TeamController->IsEnemies(self, &unit)) {
            into.push_back(unit.GetTransform().Position());
        }
    });
}

// Weapons and money lying about, not yet picked up.
void ReadPickups(std::vector<Engine::Vector3>& into) {
    VisitObjectsOfType<PickableWeaponBase>([&](PickableWeaponBase& pickup) {
        if (pickup.IsActive()) {
            into.push_back(pickup.GetTransform().Position());
        }
    });
    VisitObjectsOfType<PickableMoneyBlock>(
        [&](PickableMoneyBlock& money) { into.push_back(money.GetTransform().Position()); });
}

// Build zones waiting for the player to stand in them.
void ReadZones(std::vector<Engine::Vector3>& into) {
    VisitObjectsOfType<BuildableZone>([&](BuildableZone& zone) {
        if (!zone.IsCompleted()) {
            into.push_back(zone.GetTransform().Position());
        }
    });
}

// Built on first use; it owns the Autoplayer until the program ends or another one replaces it.
std::unique_ptr<Autoplayer>& Instance() {
    static std::unique_ptr<Autoplayer> instance;
    return instance;
}

void StartAutoplayWhenAsked() {
    const Engine::RunOptions& options = Engine::RunOptions::Current();
    if (options.Autoplay) {
        // Headless is passed as the quit flag, so a run with a window plays on after a level.
        Instance() = std::make_unique<Autoplayer>(options.Headless);
    }
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(StartAutoplayWhenAsked);

Autoplayer::Autoplayer(bool quit) : quitAfterLevel(quit) {
    // These point at members of this object, so the destructor has to withdraw them.
    AutoplaySources::Quests = &questSource;
    AutoplaySources::Board = &boardSource;
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).Subscribe(this, [this] { OnInputPhase(); });
}

Autoplayer::~Autoplayer() {
    // Cleared only while still ours. When Instance() is given a new Autoplayer, the new one
    // registers before the old one is destroyed, and its registration must survive.
    if (AutoplaySources::Quests == &questSource) {
        AutoplaySources::Quests = nullptr;
    }
    if (AutoplaySources::Board == &boardSource) {
        AutoplaySources::Board = nullptr;
    }
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).UnsubscribeAll(this);
    if (levelsWatched && Game::LevelsController != nullptr) {
        Game::LevelsController->OnBeforeCompleteLevel.UnsubscribeAll(this);
        Game::LevelsController->OnSceneLoaded.UnsubscribeAll(this);
    }
}

AutoplayView Autoplayer::ReadView() {
    AutoplayView view;
    ReadView(view);
    return view;
}

void Autoplayer::ReadView(AutoplayView& view) {
    // Emptying first means the early return below leaves no places from the last frame. The
    // vectors keep their capacity, which is what reusing one view gains. `nodeToMine` and
    // `forgeTap` are not touched here; basePlay.Read fills them.
    view.chatReplies.clear();
    view.worldButtons.clear();
    view.hostiles.clear();
    view.pickups.clear();
    view.zones.clear();
    view.boardNext.reset();
    view.player.reset();
    view.questTarget.reset();
    view.guidanceTarget.reset();
    if (const auto* chat = Engine::Find::FirstObjectOfType<ChatPart::UiChatPanel>()) {
        for (const auto& choice : chat->ActiveChoices()) {
            if (ChatPart::UiChatChoice* live = choice.Get()) {
                if (auto tap = ScreenTapOf(live->GetComponent<Engine::RectTransform>())) {
                    view.chatReplies.push_back(*tap);
                }
            }
        }
    }
    if (const IAutoplayBoardSource* board = AutoplaySources::Board) {
        view.boardNext = board->NextButtonTap();
    }
    if (const auto* buttons = Engine::Find::FirstObjectOfType<UiPart::UiWorldButtons>()) {
        const Engine::Transform* arrowTarget = ShownArrowTarget();
        for (const UiPart::UiWorldButtons::ButtonInfo& info : buttons->ActiveButtons()) {
            Engine::Button* button = info.Button.Get();
            if (button != nullptr && button->GetObject().IsActiveInHierarchy() &&
                IsWorldButtonAskedFor(info.AssociatedObject.Get(), arrowTarget)) {
                if (auto tap = ScreenTapOf(button->GetComponent<Engine::RectTransform>())) {
                    view.worldButtons.push_back(*tap);
                }
            }
        }
    }
    if (const IAutoplayQuestSource* quests = AutoplaySources::Quests) {
        view.questTarget = quests->ActiveQuestTarget();
        view.guidanceTarget = quests->GuidanceTarget();
    }
    const UserUnitController* user =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
    // Replies, board and world buttons are already in the view, so they can be tapped even without
    // a player unit.
    if (user == nullptr) {
        return;
    }
    if (const Engine::Transform* body = user->Current().GetActiveTransform()) {
        view.player = body->Position();
    }
    const UnitPart::IUnit* self = user->Current().Unit.Value();
    ReadHostiles(self, view.hostiles);
    ReadPickups(view.pickups);
    ReadZones(view.zones);
}

void Autoplayer::OnInputPhase() {
    WatchLevels();
    // A tap spans two input phases, down in one and up in the next, and then the cooldown is
    // counted off. With a cooldown of 3, a press in frame 1 lifts in frame 2, frames 3 to 5 wait,
    // and frame 6 reads the screen again.
    if (tapDown) {
        Engine::Input::FingerUp(FINGER);
        tapDown = false;
        tapCooldown = FRAMES_BETWEEN_TAPS;
        return;
    }
    if (tapCooldown > 0) {
        --tapCooldown;
        return;
    }
    ReadView(view);
    basePlay.Read(view);
    const AutoplayGoal goal = PickGoal(view);
    switch (goal.kind) {
        case AutoplayGoal::Kind::Tap:
            ReleaseStick();
            Engine::Input::FingerDown(FINGER, ToPixels(goal.tap));
            tapDown = true;
            break;
        case AutoplayGoal::Kind::Walk:
            // The dereference holds because PickGoal returns a Walk goal only after finding
            // `view.player` set.
            Walk(*view.player, goal.walkTo);
            break;
        case AutoplayGoal::Kind::None:
            ReleaseStick();
            break;
    }
}

void Autoplayer::Walk(Engine::Vector3 player, Engine::Vector3 target) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        ReleaseStick();
        return;
    }
    // The way is read a step from the player toward the path's next point: a far point may lie
    // behind the camera, where it projects mirrored.
    Engine::Vector3 heading = way.NextPoint(player, target) - player;
    // Only the ground direction steers, so a target above or below the player does not tilt the
    // step projected next.
    heading.y = 0;
    if (heading.SqrMagnitude() < 1e-6f) {
        ReleaseStick();
        return;
    }
    const Engine::Vector3 from = camera->WorldToScreenPoint(player);
    // The stick takes a direction on the screen, so a one-metre step is projected and compared
    // with the player's own screen point. The same world heading gives another stick direction
    // once the camera turns.
    const Engine::Vector3 to = camera->WorldToScreenPoint(player + heading.Normalized());
    Engine::Vector2 direction(to.x - from.x, to.y - from.y);
    // A step seen end-on projects onto nearly the same pixel and leaves no direction to normalize.
    if (direction.SqrMagnitude() < 1e-6f) {
        ReleaseStick();
        return;
    }
    direction = direction.Normalized();
    // Progress is judged over a window of STUCK_FRAMES rather than per frame, against the position
    // saved when the window began.
    if (++walkFrames >= STUCK_FRAMES) {
        const Engine::Vector3 moved = player - checkedAt;
        walkFrames = 0;
        checkedAt = player;
        const bool stuck = Engine::Vector2(moved.x, moved.z).Magnitude() < STUCK_DISTANCE;
        // Ground covered in any window, even during a detour, starts the count of failed tries
        // over.
        if (!stuck) {
            stuckInARow = 0;
        }
        if (detourFrames == 0 && stuck) {
            // Each try in a row turns aside longer, twice to a side, so a wide obstacle is got round too.
            ++stuckInARow;
            detourFrames = DETOUR_FRAMES * std::min(stuckInARow, MAX_DETOUR_TRIES);
            // Odd tries flip the side and even ones keep it: tries 1 and 2 go one way, 3 and 4 the
            // other. Their length grows by DETOUR_FRAMES per try up to the cap.
            if (stuckInARow % 2 == 1) {
                detourSide = -detourSide;
            }
            way.Reset();  // the path led into something the mesh does not know (a car, a crate)
            // A touch the stick did not take (put down while the stick was off) is lifted and put
            // down again.
            ReleaseStick();
            return;
        }
    }
    if (detourFrames > 0) {
        --detourFrames;
        // A quarter turn on the screen: with detourSide 1, up (0, 1) becomes right (1, 0); with -1
        // it becomes left (-1, 0).
        direction = Engine::Vector2(direction.y * detourSide, -direction.x * detourSide);
    }
    const Engine::Vector2 centre = ToPixels(Engine::Vector2(STICK_X, STICK_Y));
    // The finger goes down at the centre first and is dragged from the next frame on. The stuck
    // window restarts here, so time spent with the stick up is not taken for being stuck.
    if (!stickDown) {
        Engine::Input::FingerDown(FINGER, centre);
        stickDown = true;
        walkFrames = 0;
        checkedAt = player;
        return;
    }
    // The direction has length 1, so the finger stays STICK_REACH pixels from the centre whatever
    // the distance to the target.
    Engine::Input::FingerMove(FINGER, centre + direction * STICK_REACH);
}

void Autoplayer::ReleaseStick() {
    // The check lets callers release at will: a finger that is not on the stick gets no second
    // FingerUp.
    if (stickDown) {
        Engine::Input::FingerUp(FINGER);
        stickDown = false;
    }
}

void Autoplayer::WatchLevels() {
    // The levels controller may not exist yet when the Autoplayer is built, so this is retried
    // each input phase until it does, and the flag then prevents a second subscription.
    if (levelsWatched || Game::LevelsController == nullptr) {
        return;
    }
    levelsWatched = true;
    Game::LevelsController->OnBeforeCompleteLevel.Subscribe(
        this, [this](const LevelInfo*) { levelCompleted = true; });
    Game::LevelsController->OnSceneLoaded.Subscribe(this, [this](const LevelInfo*) {
        // Completion alone does not quit; the run ends at the next scene load, so the finish board
        // still gets played through.
        if (levelCompleted && quitAfterLevel) {
            Engine::Application::Quit();
        }
    });
}

}  // namespace MainProject::Autoplay
