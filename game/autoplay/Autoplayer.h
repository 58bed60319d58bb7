#pragma once

#include "game/autoplay/AutoplayBase.h"
#include "game/autoplay/AutoplayGameSources.h"
#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/AutoplayPath.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::Autoplay {

/// A test aid (`--autoplay`): plays the loaded level as a player would, only through touches. Each
/// frame it reads what the game shows (`AutoplayView`), picks the next goal and drags the stick toward
/// it, holds still, or taps a button where it is on screen. It never sets game state. A headless run
/// ends once the level it started in has completed and the next one has loaded.
class Autoplayer {
public:
    /// Starts playing from the next frame on.
    explicit Autoplayer(bool quitAfterLevel);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// What the game shows right now.
    static AutoplayView ReadView();
    /// The same into `view`, whose lists keep their room from frame to frame.
    static void ReadView(AutoplayView& view);

    static constexpr float STICK_X = 0.22f;         ///< the stick's centre, fraction of the width
    static constexpr float STICK_Y = 0.72f;         ///< fraction of the height from the top
    static constexpr float STICK_REACH = 120.0f;    ///< pixels the finger is dragged from the centre
    static constexpr int FRAMES_BETWEEN_TAPS = 30;  ///< the interface gets time to answer a tap
    /// A walk that gets less than `STUCK_DISTANCE` metres further in `STUCK_FRAMES` frames is blocked
    /// (a house, a fence, something the walkable mesh does not know): the stick then turns aside for
    /// `DETOUR_FRAMES` times the tries in a row (at most `MAX_DETOUR_TRIES`), twice to each side.
    static constexpr int STUCK_FRAMES = 90;
    static constexpr float STUCK_DISTANCE = 1.0f;
    static constexpr int DETOUR_FRAMES = 50;
    static constexpr int MAX_DETOUR_TRIES = 4;

private:
    void OnInputPhase();
    void Walk(Engine::Vector3 player, Engine::Vector3 target);
    void ReleaseStick();
    void WatchLevels();

    GameQuestSource questSource;
    GameBoardSource boardSource;
    AutoplayView view;
    BasePlay basePlay;
    AutoplayPath way;           ///< around houses to the goal
    int walkFrames = 0;         ///< frames walked since the last progress check
    Engine::Vector3 checkedAt;  ///< where the player stood at that check
    int detourFrames = 0;       ///< frames left of a turn aside
    float detourSide = 1.0f;    ///< +1 right, -1 left of the way
    int stuckInARow = 0;        ///< progress checks in a row that found the walk blocked

    bool quitAfterLevel = false;
    bool stickDown = false;
    bool tapDown = false;
    int tapCooldown = 0;
    bool levelsWatched = false;
    bool levelCompleted = false;
};

}  // namespace MainProject::Autoplay
