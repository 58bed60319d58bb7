#include "game/autoplay/Autoplayer.h"

#include <memory>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/levels/LevelsController.h"
#include "game/autoplay/AutoplaySources.h"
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
#include "units/control/UserUnitController.h"

namespace MainProject::Autoplay {
namespace {

constexpr int FINGER = 0;

Engine::Vector2 ToPixels(Engine::Vector2 fraction) {
    return Engine::Vector2(fraction.x * static_cast<float>(Engine::Screen::Width()),
                           (1.0f - fraction.y) * static_cast<float>(Engine::Screen::Height()));
}

// The centre of an interface rectangle as a tap point; nothing when it is off the screen.
std::optional<Engine::Vector2> TapPoint(Engine::RectTransform* rect) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    if (rect == nullptr || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Engine::Vector2 tap((corners[0].x + corners[2].x) * 0.5f / width,
                              1.0f - (corners[0].y + corners[2].y) * 0.5f / height);
    if (tap.x < 0 || tap.x > 1 || tap.y < 0 || tap.y > 1) {
        return std::nullopt;
    }
    return tap;
}

std::unique_ptr<Autoplayer>& Instance() {
    static std::unique_ptr<Autoplayer> instance;
    return instance;
}

void StartAutoplayWhenAsked() {
    const Engine::RunOptions& options = Engine::RunOptions::Current();
    if (options.Autoplay) {
        Instance() = std::make_unique<Autoplayer>(options.Headless);
    }
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(StartAutoplayWhenAsked);

Autoplayer::Autoplayer(bool quit) : quitAfterLevel(quit) {
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).Subscribe(this, [this] { OnInputPhase(); });
}

Autoplayer::~Autoplayer() {
    Engine::FrameLoop::Phase(Engine::FramePhase::Input).UnsubscribeAll(this);
    if (levelsWatched && Game::LevelsController != nullptr) {
        Game::LevelsController->OnBeforeCompleteLevel.UnsubscribeAll(this);
        Game::LevelsController->OnSceneLoaded.UnsubscribeAll(this);
    }
}

AutoplayView Autoplayer::ReadView() {
    AutoplayView view;
    if (const auto* chat = Engine::Find::FirstObjectOfType<ChatPart::UiChatPanel>()) {
        for (const auto& choice : chat->ActiveChoices()) {
            if (ChatPart::UiChatChoice* live = choice.Get()) {
                if (auto tap = TapPoint(live->GetComponent<Engine::RectTransform>())) {
                    view.chatReplies.push_back(*tap);
                }
            }
        }
    }
    if (const IAutoplayBoardSource* board = AutoplaySources::Board) {
        view.boardNext = board->NextButtonTap();
    }
    if (const auto* buttons = Engine::Find::FirstObjectOfType<UiPart::UiWorldButtons>()) {
        for (const UiPart::UiWorldButtons::ButtonInfo& info : buttons->ActiveButtons()) {
            Engine::Button* button = info.Button.Get();
            if (button != nullptr && button->GetObject().IsActiveInHierarchy()) {
                if (auto tap = TapPoint(button->GetComponent<Engine::RectTransform>())) {
                    view.worldButtons.push_back(*tap);
                }
            }
        }
    }
    if (InGameContext::Current != nullptr) {
        if (const auto* user = InGameContext::Current->UserUnitController.Get()) {
            if (const Engine::Transform* body = user->Current().GetActiveTransform()) {
                view.player = body->Position();
            }
        }
    }
    if (const IAutoplayQuestSource* quests = AutoplaySources::Quests) {
        view.questTarget = quests->ActiveQuestTarget();
        view.guidanceTarget = quests->GuidanceTarget();
    }
    return view;
}

void Autoplayer::OnInputPhase() {
    WatchLevels();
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
    const AutoplayGoal goal = PickGoal(ReadView());
    switch (goal.kind) {
        case AutoplayGoal::Kind::Tap:
            ReleaseStick();
            Engine::Input::FingerDown(FINGER, ToPixels(goal.tap));
            tapDown = true;
            break;
        case AutoplayGoal::Kind::Walk: {
            const Engine::Camera* camera = Engine::Camera::Main();
            const AutoplayView view = ReadView();
            if (camera == nullptr || !view.player) {
                ReleaseStick();
                break;
            }
            const Engine::Vector3 from = camera->WorldToScreenPoint(*view.player);
            const Engine::Vector3 to = camera->WorldToScreenPoint(goal.walkTo);
            Engine::Vector2 direction(to.x - from.x, to.y - from.y);
            // A target behind the camera projects mirrored; straight ahead is the sound guess then.
            if (to.z < 0) {
                direction = Engine::Vector2(0, 1);
            }
            if (direction.SqrMagnitude() < 1e-6f) {
                ReleaseStick();
                break;
            }
            const Engine::Vector2 centre = ToPixels(Engine::Vector2(STICK_X, STICK_Y));
            if (!stickDown) {
                Engine::Input::FingerDown(FINGER, centre);
                stickDown = true;
                break;
            }
            Engine::Input::FingerMove(FINGER, centre + direction.Normalized() * STICK_REACH);
            break;
        }
        case AutoplayGoal::Kind::None:
            ReleaseStick();
            break;
    }
}

void Autoplayer::ReleaseStick() {
    if (stickDown) {
        Engine::Input::FingerUp(FINGER);
        stickDown = false;
    }
}

void Autoplayer::WatchLevels() {
    if (levelsWatched || Game::LevelsController == nullptr) {
        return;
    }
    levelsWatched = true;
    Game::LevelsController->OnBeforeCompleteLevel.Subscribe(
        this, [this](const LevelInfo*) { levelCompleted = true; });
    Game::LevelsController->OnSceneLoaded.Subscribe(this, [this](const LevelInfo*) {
        if (levelCompleted && quitAfterLevel) {
            Engine::Application::Quit();
        }
    });
}

}  // namespace MainProject::Autoplay
